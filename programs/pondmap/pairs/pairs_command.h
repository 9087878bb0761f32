// pondmap pairs: every pair of path and pond vertex, in ponddist's trace
// order, one row each with the values of its trace line at full precision,
// and on request its exact geometry, or only the pairs within a distance.
#ifndef PONDMAP_PAIRS_COMMAND_H_
#define PONDMAP_PAIRS_COMMAND_H_

#include <optional>
#include <vector>

#include "common/map_inputs.h"
#include "common/pair_columns.h"
#include "common/pair_measures.h"
#include "common/progress.h"
#include "common/text_output.h"
#include "pairs/pair_rows.h"

namespace pondmap::pairs {

struct PairsRequest {
  std::vector<Column> columns = defaultColumns();
  PairsFormat format = PairsFormat::kCsv;
  unsigned threads = 1;
  // Only the pairs whose distance `by` is at most this (NaN never is).
  std::optional<double> maxDistance;
  DistanceKind by = DistanceKind::kH;
  bool header = true;  // CSV and TSV: a row of column names first
};

// Write the rows of every pair of `inputs`, made in blocks on the request's
// threads and written in order: the same bytes for any number of threads.
// What the run has to say besides goes to `report`.
void writePairs(const std::vector<MapInput>& inputs, const PairsRequest& request, Progress& progress,
                BufferedOutput& out, Report& report);

}  // namespace pondmap::pairs

#endif  // PONDMAP_PAIRS_COMMAND_H_
