/*
 * Works out the numbers a map's panel is drawn from: the smallest distance per vertex and per
 * path, the closest pair, and the range the vertex colours span. distancesOf makes a single pass
 * over all pairs, and contentOf builds on its result. The content keeps a pointer to the input,
 * which must therefore outlive it.
 */
#include "panel_content.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "distance.h"
#include "pair_order.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

size_t amountVertices(const Map& map) {
  size_t amount = 0;
  for (const Pond& pond : map.ponds) amount += pond.vertices.size();
  return amount;
}

}  // namespace

PanelDistances distancesOf(const Map& map) {
  PanelDistances distances{std::vector<double>(amountVertices(map), kNaN),
                           std::vector<double>(map.paths.size(), kNoPairDistance)};
  for (const MapPair& pair : MapPairs(map)) {
    const double height = measureVertex(pair.path, pair.pathLength, pair.vertex).height;
    double& pathSmallest = distances.paths[pair.index.path];
    pathSmallest = pickMin(pathSmallest, height);
    // A path of length zero counts for its own smallest distance but not for the vertices', so a
    // vertex that meets only such paths stays NaN.
    if (pair.path.start == pair.path.end) continue;  // no line
    double& vertexSmallest = distances.vertices[pair.vertexPosition];
    vertexSmallest = std::isnan(vertexSmallest) ? height : pickMin(vertexSmallest, height);
  }
  return distances;
}

PanelContent contentOf(const MapInput& input) {
  PanelContent content{&input, findClosest(input.map), false, {}, distancesOf(input.map), kNaN, kNaN};
  const SmallestDistance& measured = content.closest.measured;
  if (measured.found && std::isfinite(measured.distance)) {
    const PairIndex& pair = measured.pair;
    content.foot = footOnLine(input.map.paths[pair.path], input.map.ponds[pair.pond].vertices[pair.vertex]);
    content.hasFoot = true;
  }
  for (const double distance : content.distances.vertices) {
    // Vertices of 3, NaN and 1 give lowest 1 and highest 3; with nothing but NaN both ends stay
    // NaN.
    if (std::isnan(distance)) continue;
    content.lowest = std::isnan(content.lowest) ? distance : std::min(content.lowest, distance);
    content.highest = std::isnan(content.highest) ? distance : std::max(content.highest, distance);
  }
  return content;
}
