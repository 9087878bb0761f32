// pondmap closest: for each map, the smallest distance and the pair of path
// and pond vertex that gives it; then the smallest over all maps, whose text
// is what ponddist prints after "The max distance is: " for the same maps.
#ifndef PONDMAP_CLOSEST_COMMAND_H_
#define PONDMAP_CLOSEST_COMMAND_H_

#include <cstddef>

#include "common/map_inputs.h"
#include "common/pair_measures.h"
#include "common/progress.h"
#include "common/text_output.h"

namespace pondmap::closest {

enum class ClosestFormat {
  kText,       // aligned text for people
  kJson,       // one document: {"maps": [...], "smallest": {...}}
  kJsonLines,  // one object per map, written as soon as the map is done
  kCsv,        // a row per map (RFC 4180)
  kTsv,        // a row per map, tab-separated
};

struct ClosestRequest {
  ClosestFormat format = ClosestFormat::kText;
  bool keepGoing = false;
  size_t top = 0;  // with --top, this many nearest pairs per map
  DistanceKind by = DistanceKind::kH;
  bool header = true;  // CSV and TSV: a row of column names first
};

// Read every map of `maps` and write what closest finds. Text and JSON come
// once every map is read (so that a map that ends the run leaves nothing
// written); JSON Lines map by map, a map passed over by keep-going as
// {"index", "file", "error"}.
void writeClosest(MapInputs& maps, const ClosestRequest& request, Progress& progress, BufferedOutput& out);

}  // namespace pondmap::closest

#endif  // PONDMAP_CLOSEST_COMMAND_H_
