/*
 * Measures one map for its panel: the closest pair and every distance come first, then the range
 * is scanned from the distances and the foot is found from the pair.
 */
#include "draw/layout/panel_content.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lib/distance.h"
#include "lib/pair_order.h"

namespace pondmap::draw {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

PanelContent contentOf(const MapInput& input) {
  // The result keeps a pointer to `input`, which must outlive it.
  PanelContent content{
      &input, {}, findClosest(input.map), false, false, {}, distancesOf(input.map), kNaN, kNaN, kNaN, false};
  const SmallestDistance& measured = content.closest.measured;
  for (const double distance : content.distances.vertices) {
    if (std::isnan(distance)) continue;
    content.lowest = std::isnan(content.lowest) ? distance : std::min(content.lowest, distance);
    content.highest = std::isnan(content.highest) ? distance : std::max(content.highest, distance);
    // The negated test also holds while lowestPositive is NaN, so distances 3, 0, 1 set it to 3,
    // then 1, while lowest ends at 0.
    if (distance > 0 && !(distance >= content.lowestPositive)) content.lowestPositive = distance;
  }
  // A NaN or infinite distance returns early, before the pair's indices are used.
  content.hasClosest = measured.found && std::isfinite(measured.distance);
  if (!content.hasClosest) return content;
  const PairIndex& pair = measured.pair;
  const Path& path = input.map.paths[pair.path];
  // A vertex on the point of a path of length zero measures 0, but there
  // is no line to drop a perpendicular to.
  if (hasLine(path)) {
    content.foot = footOnLine(path, input.map.ponds[pair.pond].vertices[pair.vertex]);
    content.hasFoot = true;
  }
  return content;
}

}  // namespace pondmap::draw
