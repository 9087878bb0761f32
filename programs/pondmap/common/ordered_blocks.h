// Text made in blocks on several threads and written in order: the output
// is the same bytes whatever the number of threads, and memory stays
// bounded by the blocks in flight, not by the whole output.
#ifndef PONDMAP_ORDERED_BLOCKS_H_
#define PONDMAP_ORDERED_BLOCKS_H_

#include <cstddef>
#include <functional>
#include <string>

// Call `make(block, text)` for blocks 0 .. amountBlocks - 1 on `threads`
// threads (each appending its block's text to an empty `text`), and
// `write(text)` on the calling thread for each block in order, as soon as
// it and all before it are made. At most a few blocks per thread are made
// ahead of the one being written. With one thread, all happens on the
// calling thread, block after block.
void makeInOrder(size_t amountBlocks, unsigned threads, const std::function<void(size_t, std::string&)>& make,
                 const std::function<void(std::string&)>& write);

#endif  // PONDMAP_ORDERED_BLOCKS_H_
