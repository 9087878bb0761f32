// pondmap pairs: every pair of path and pond vertex, in ponddist's trace
// order, one row each with the values of its trace line at full precision
// and the exact height beside them.
#ifndef PONDMAP_PAIRS_COMMAND_H_
#define PONDMAP_PAIRS_COMMAND_H_

#include <vector>

#include "map_inputs.h"
#include "text_output.h"

enum class PairsFormat { kCsv, kJsonLines };

void writePairs(const std::vector<MapInput>& inputs, PairsFormat format, BufferedOutput& out);

#endif  // PONDMAP_PAIRS_COMMAND_H_
