// pondmap pairs: every pair of path and pond vertex, in ponddist's trace
// order, one row each with the values of its trace line at full precision
// and the exact height beside them.
#ifndef PONDMAP_PAIRS_COMMAND_H_
#define PONDMAP_PAIRS_COMMAND_H_

#include <vector>

#include "map_inputs.h"
#include "progress.h"
#include "text_output.h"

enum class PairsFormat { kCsv, kJsonLines };

// Write the rows of every pair of `inputs`, made in blocks on `threads`
// threads and written in order: the same bytes for any number of threads.
void writePairs(const std::vector<MapInput>& inputs, PairsFormat format, unsigned threads, Progress& progress,
                BufferedOutput& out);

#endif  // PONDMAP_PAIRS_COMMAND_H_
