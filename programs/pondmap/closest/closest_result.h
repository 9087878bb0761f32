// What pondmap closest finds, as plain data for its text and JSON forms.
#ifndef PONDMAP_CLOSEST_RESULT_H_
#define PONDMAP_CLOSEST_RESULT_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "closest/top_pairs.h"
#include "common/map_inputs.h"
#include "common/pair_measures.h"
#include "lib/closest.h"
#include "lib/distance.h"

namespace pondmap::closest {

// A map's result beside the map it belongs to, and with --top its nearest
// pairs by the distance asked for.
struct MapResult {
  MapInput input;
  MapClosest closest;
  std::vector<RankedPair> top{};
  std::optional<DistanceKind> by{};  // set when the nearest pairs were asked for
};

// The smallest distance over all maps, as ponddist's calcMin gives it, and
// the index of the first map that gives it (the first NaN, once one
// arises).
struct OverallSmallest {
  double distance = kNoPairDistance;
  bool found = false;
  size_t map = 0;
  size_t skipped = 0;      // maps that could not be read and were passed over
  bool keepGoing = false;  // whether maps could be passed over at all
};

// Fold one map's result into the overall smallest.
void foldIntoOverall(OverallSmallest& overall, const MapResult& result);

// A finite distance from a path with a line has a foot of the
// perpendicular; a vertex on the point of a path of length zero measures 0,
// but has none.
bool hasFoot(const SmallestDistance& measured, const Path& path);

}  // namespace pondmap::closest

#endif  // PONDMAP_CLOSEST_RESULT_H_
