#include "lib/closest.h"

#include <algorithm>
#include <cmath>

#include "lib/cross_products.h"
#include "lib/distance.h"
#include "lib/exact_geometry.h"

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
// margin above holds and the integer search's 32 bits suffice.
bool allInFileRange(const Map& map) {
  for (const Path& path : map.paths) {
    if (!isInFileRange(path.start) || !isInFileRange(path.end)) return false;
  }
  for (const MapVertex& vertex : MapVertices(map.ponds)) {
    if (!isInFileRange(vertex.at)) return false;
  }
  return true;
}

bool consider(SmallestDistance& smallest, double distance, const PairIndex& pair) {
  if (!foldIntoSmallest(smallest.distance, smallest.found, distance)) return false;
  smallest.found = true;
  smallest.pair = pair;
  return true;
}

// Anywhere: every pair's exact height, then ponddist's measure of every
// pair within the margin of the smallest (and of every pair whose path has
// no line, whose height is NaN or, at its point, 0).
MapClosest findByEveryPair(const Map& map) {
  MapClosest result{0, {kNoPairDistance, false, {}}, {kNoPairDistance, false, {}}};
  for (const MapPair& pair : MapPairs(map)) {
    ++result.amountPairs;
    const double exact = exactHeight(pair.path, pair.vertex);
    if (!std::isnan(exact)) consider(result.exact, exact, pair.index);
  }
  const double limit =
      result.exact.found && allInFileRange(map) ? result.exact.distance + kPruneMargin : kNoPairDistance;
  for (const MapPair& pair : MapPairs(map)) {
    if (exactHeight(pair.path, pair.vertex) > limit) continue;  // NaN never is
    consider(result.measured, measureVertex(pair.path, pair.pathLength, pair.vertex).height, pair.index);
  }
  return result;
}

// A map in a file's range, searched path by path over the vertex columns.
class ColumnSearch {
 public:
  explicit ColumnSearch(const Map& map)
      : map_(map),
        columns_(columnsOf(map.ponds)),
        chunks_(chunksOf(columns_)),
        chunkMinima_(map.paths.size() * chunks_) {}

  MapClosest find() {
    MapClosest result{
        map_.paths.size() * columns_.x.size(), {kNoPairDistance, false, {}}, {kNoPairDistance, false, {}}};
    for (size_t p = 0; p < map_.paths.size(); ++p) findExact(p, result.exact);
    const double limit = result.exact.found ? result.exact.distance + kPruneMargin : kNoPairDistance;
    for (size_t p = 0; p < map_.paths.size(); ++p) findMeasured(p, limit, result.measured);
    return result;
  }

 private:
  // exactHeight's double for a pair of `path` whose |cross| is `cross`.
  static double heightOf(const Path& path, int32_t cross) {
    const auto dx = static_cast<double>(path.end.x - path.start.x);
    const auto dy = static_cast<double>(path.end.y - path.start.y);
    return static_cast<double>(cross) / std::sqrt(dx * dx + dy * dy);
  }

  PairIndex pairAt(size_t path, size_t position) const {
    const MapVertex vertex = columns_.vertexAt(position);
    return {path, vertex.pond, vertex.vertex};
  }

  const int32_t* minimaOf(size_t p) const { return chunkMinima_.data() + p * chunks_; }

  // Within one path the exact height grows with |cross| (the length is the
  // same), so its smallest is that of the first vertex with the smallest
  // |cross|: the same double, and the same pair, as folding every pair.
  void findExact(size_t p, SmallestDistance& exact) {
    const Path& path = map_.paths[p];
    if (!hasLine(path) || chunks_ == 0) return;
    const PathDirection direction = directionOf(path);
    int32_t* minima = chunkMinima_.data() + p * chunks_;
    chunkMinimaInto(columns_, direction, minima);
    const int32_t smallest = *std::min_element(minima, minima + chunks_);
    if (consider(exact, heightOf(path, smallest), exact.pair)) {
      exact.pair = pairAt(p, firstWithAbsCross(columns_, direction, smallest));
    }
  }

  // ponddist's measure of the pairs of one path that can still give the
  // smallest, in pair order: every pair of a path without a line; of the
  // others, those within the margin, found by an integer bound on |cross|
  // (chunk by chunk, most chunks passed over at a glance) and confirmed as
  // findByEveryPair decides.
  void findMeasured(size_t p, double limit, SmallestDistance& measured) {
    const Path& path = map_.paths[p];
    const double length = path.start.distance(path.end);
    const bool line = hasLine(path);
    const PathDirection direction = directionOf(path);
    // |cross| over the length is the exact height, so a |cross| above this
    // bound (a little above limit * length) is above the limit too.
    const double bound = limit * length * (1 + 1e-9) + 1;
    for (size_t chunk = 0; chunk < chunks_; ++chunk) {
      if (line && static_cast<double>(minimaOf(p)[chunk]) > bound) continue;
      const size_t end = std::min(columns_.x.size(), (chunk + 1) * kCrossChunk);
      for (size_t i = chunk * kCrossChunk; i < end; ++i) {
        const Coordinate vertex{columns_.x[i], columns_.y[i]};
        if (line && (static_cast<double>(absCrossAt(columns_, direction, i)) > bound ||
                     exactHeight(path, vertex) > limit)) {
          continue;
        }
        consider(measured, measureVertex(path, length, vertex).height, pairAt(p, i));
      }
    }
  }

  const Map& map_;
  VertexColumns columns_;
  size_t chunks_;
  std::vector<int32_t> chunkMinima_;  // per path, per chunk of vertices
};

}  // namespace

bool foldIntoSmallest(double& smallest, bool found, double distance) {
  const double before = smallest;
  smallest = pickMin(before, distance);
  if (std::isnan(before)) return false;
  return !found || std::isnan(distance) || distance < before;
}

MapClosest findClosest(const Map& map) {
  if (!allInFileRange(map)) return findByEveryPair(map);
  return ColumnSearch(map).find();
}
