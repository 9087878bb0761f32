// Text made in blocks on several threads and written in order: the output
// is the same bytes whatever the number of threads, and memory stays
// bounded by the blocks in flight, not by the whole output nor by the
// number of threads.
#ifndef PONDMAP_ORDERED_BLOCKS_H_
#define PONDMAP_ORDERED_BLOCKS_H_

#include <cstddef>
#include <functional>
#include <string>

#include "common/report.h"

namespace pondmap {

// Call `make(block, text)` for blocks 0 .. amountBlocks - 1 on up to
// `threads` threads (each appending its block's text to an empty `text`),
// and `write(text)` on the calling thread for each block in order, as soon
// as it and all before it are made. A few blocks per thread are made ahead
// of the one being written, but never more than about 32 MiB of them, by
// `blockBytes`, the size of a typical block's text: beyond that, more
// threads would only wait. With one thread, all happens on the calling
// thread, block after block.
//
// Where the system cannot start all the threads asked for, the run goes on
// with those it could start (or on the calling thread alone), and says so
// to `report`: the output is the same.
void makeInOrder(size_t amountBlocks, unsigned threads, size_t blockBytes,
                 const std::function<void(size_t, std::string&)>& make,
                 const std::function<void(std::string&)>& write, Report& report);

}  // namespace pondmap

#endif  // PONDMAP_ORDERED_BLOCKS_H_
