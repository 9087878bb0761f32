#include "closest.h"

#include <cmath>

#include "distance.h"
#include "exact_geometry.h"

namespace {

// measureVertex's height differs from exactHeight by rounding only. For
// coordinates in a file's range the difference stays below 3e-4: it peaks
// for a vertex next to the line, where the cosine's rounding error, at most
// a few 1e-10 over the product of the two lengths, enters through a square
// root. A pair whose exact height exceeds the smallest exact height by more
// than twice that can therefore never give the smallest measured height,
// and its costly arc sine and sine can be skipped. The margin is generous.
constexpr double kPruneMargin = 1e-2;

// True when every point of `map` lies where a file can put it, so that the
// margin above holds.
bool allInFileRange(const Map& map) {
  for (const Path& path : map.paths) {
    if (!isInFileRange(path.start) || !isInFileRange(path.end)) return false;
  }
  for (const MapVertex& vertex : MapVertices(map.ponds)) {
    if (!isInFileRange(vertex.at)) return false;
  }
  return true;
}

void consider(SmallestDistance& smallest, double distance, const PairIndex& pair) {
  if (foldIntoSmallest(smallest.distance, smallest.found, distance)) {
    smallest.found = true;
    smallest.pair = pair;
  }
}

}  // namespace

bool foldIntoSmallest(double& smallest, bool found, double distance) {
  const double before = smallest;
  smallest = pickMin(before, distance);
  if (std::isnan(before)) return false;
  return !found || std::isnan(distance) || distance < before;
}

MapClosest findClosest(const Map& map) {
  MapClosest result{0, {kNoPairDistance, false, {}}, {kNoPairDistance, false, {}}};
  for (const MapPair& pair : MapPairs(map)) {
    ++result.amountPairs;
    const double exact = exactHeight(pair.path, pair.vertex);
    if (!std::isnan(exact)) consider(result.exact, exact, pair.index);
  }
  // Candidates: every pair within the margin of the smallest exact height,
  // and every pair without a line, whose height is NaN or (at its start) 0.
  const double limit =
      result.exact.found && allInFileRange(map) ? result.exact.distance + kPruneMargin : kNoPairDistance;
  for (const MapPair& pair : MapPairs(map)) {
    if (exactHeight(pair.path, pair.vertex) > limit) continue;  // NaN never is
    consider(result.measured, measureVertex(pair.path, pair.pathLength, pair.vertex).height, pair.index);
  }
  return result;
}
