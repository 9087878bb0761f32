// The distance computation: how close the pond vertices of each map come to
// the straight lines through its paths, measured as ponddist measures them.
// Pure arithmetic: what becomes of each measurement (ponddist's trace line,
// say) is the caller's to say.
#ifndef PONDDIST_DISTANCE_H_
#define PONDDIST_DISTANCE_H_

#include <limits>
#include <span>
#include <vector>

#include "lib/map_model.h"
#include "lib/pair_order.h"

// The smallest distance of nothing: where no pair was measured, every
// running minimum stays at the largest finite double.
inline constexpr double kNoPairDistance = std::numeric_limits<double>::max();

// The smaller of a and b, tested in this order: -infinity if either is
// -infinity, else a NaN if either is a NaN (so a NaN, once in a running
// minimum, stays), else the smaller, -0 counting as smaller than +0.
double pickMin(double a, double b);

// One path against one vertex: the values the trace line shows.
struct VertexMeasure {
  double alpha;     // angle at the path's start between its end and the vertex
  double c;         // distance from the path's start to the vertex
  double cinitial;  // length of the path
  double ainitial;  // distance from the path's end to the vertex
  double height;    // distance from the vertex to the line through the path
};

// Measure `vertex` against the infinite straight line through `path` by the
// law of cosines. A vertex on the line measures 0, also where rounding puts
// the cosine just beyond +-1, and also at the path's start. A path of length
// zero has no line: its other vertices measure NaN.
VertexMeasure measureVertex(const Path& path, const Coordinate& vertex);

// The same, with the path's length `length` (path.start.distance(path.end))
// already known, as for every vertex of a path in turn.
VertexMeasure measureVertex(const Path& path, double length, const Coordinate& vertex);

// The smallest height of any vertex of `ponds` over `path`, folded with
// pickMin in pair order; kNoPairDistance when there are no vertices. Calls
// `onMeasure(measure)` for every pair, in that order, after the minimum
// took it in.
template <typename OnMeasure>
double calcMinPath(const Path& path, const std::vector<Pond>& ponds, OnMeasure&& onMeasure) {
  double minDist = kNoPairDistance;
  for (const MapPair& pair : MapPairs(std::span(&path, 1), ponds)) {
    const VertexMeasure measure = measureVertex(pair.path, pair.pathLength, pair.vertex);
    minDist = pickMin(minDist, measure.height);
    onMeasure(measure);
  }
  return minDist;
}

// The smallest calcMinPath over every path of every map, each path measured
// against the ponds of its own map; kNoPairDistance when nothing was
// measured. `onMeasure` sees every pair, map by map, in pair order.
template <typename OnMeasure>
double calcMin(const std::vector<Map>& maps, OnMeasure&& onMeasure) {
  double minDist = kNoPairDistance;
  for (const Map& map : maps) {
    for (const Path& path : map.paths) minDist = pickMin(minDist, calcMinPath(path, map.ponds, onMeasure));
  }
  return minDist;
}

// What a path of length zero (no line) gives against `ponds`: each vertex
// on its one point measures 0, every other vertex NaN.
enum class PointPathResult {
  kNothingMeasured,  // there is no vertex at all
  kZero,             // every vertex lies on its point
  kNaN,              // some vertex lies elsewhere, so the result is NaN
};
PointPathResult resultOfPointPath(const Path& path, const std::vector<Pond>& ponds);

// calcMinPath and calcMin with nothing done per pair.
double calcMinPath(const Path& path, const std::vector<Pond>& ponds);
double calcMin(const std::vector<Map>& maps);

#endif  // PONDDIST_DISTANCE_H_
