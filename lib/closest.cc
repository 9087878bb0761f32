#include "closest.h"

#include <cmath>
#include <limits>

#include "minpath.h"

namespace {

constexpr double kLargest = std::numeric_limits<double>::max();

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
  for (const Pond& pond : map.ponds) {
    for (const Coordinate& vertex : pond.vertices) {
      if (!isInFileRange(vertex)) return false;
    }
  }
  return true;
}

void consider(SmallestDistance& smallest, double distance, const PairIndex& pair) {
  if (foldIntoSmallest(smallest.distance, smallest.found, distance)) {
    smallest.found = true;
    smallest.pair = pair;
  }
}

// Call `visit(pair, path, vertex)` for every pair of `map` in trace order.
template <typename Visit>
void forEachPair(const Map& map, Visit visit) {
  PairIndex pair;
  for (pair.path = 0; pair.path < map.paths.size(); ++pair.path) {
    for (pair.pond = 0; pair.pond < map.ponds.size(); ++pair.pond) {
      const std::vector<Coordinate>& vertices = map.ponds[pair.pond].vertices;
      for (pair.vertex = 0; pair.vertex < vertices.size(); ++pair.vertex) {
        visit(pair, map.paths[pair.path], vertices[pair.vertex]);
      }
    }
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
  MapClosest result{0, {kLargest, false, {}}, {kLargest, false, {}}};
  forEachPair(map, [&](const PairIndex& pair, const Path& path, const Coordinate& vertex) {
    ++result.amountPairs;
    const double exact = exactHeight(path, vertex);
    if (!std::isnan(exact)) consider(result.exact, exact, pair);
  });
  // Candidates: every pair within the margin of the smallest exact height,
  // and every pair without a line, whose height is NaN or (at its start) 0.
  const double limit =
      result.exact.found && allInFileRange(map) ? result.exact.distance + kPruneMargin : kLargest;
  forEachPair(map, [&](const PairIndex& pair, const Path& path, const Coordinate& vertex) {
    if (exactHeight(path, vertex) > limit) return;  // NaN never is
    consider(result.measured, measureVertex(path, vertex).height, pair);
  });
  return result;
}
