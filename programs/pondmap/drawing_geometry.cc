/*
 * Turns maps into panel rectangles and a transform from map units to picture units, then supplies
 * the ticks and clipped lines to go inside them. An extent computed from a map's points goes into
 * the layout, which copies it into a panel. The panel's transform then relies on that extent being
 * square and never of zero width. Tick steps and clipping work in map units, so their results
 * still have to pass through the transform.
 */
#include "drawing_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

Extent extentOf(const Map& map, const std::vector<PicturePoint>& extra) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  // Inside out at first, so the first point included sets all four sides. If no point arrives,
  // minX stays above maxX, which the test below detects.
  Extent box{kInfinity, kInfinity, -kInfinity, -kInfinity};
  const auto include = [&box](double x, double y) {
    box.minX = std::min(box.minX, x), box.maxX = std::max(box.maxX, x);
    box.minY = std::min(box.minY, y), box.maxY = std::max(box.maxY, y);
  };
  for (const Path& path : map.paths) {
    include(static_cast<double>(path.start.x), static_cast<double>(path.start.y));
    include(static_cast<double>(path.end.x), static_cast<double>(path.end.y));
  }
  for (const Pond& pond : map.ponds) {
    for (const Coordinate& vertex : pond.vertices)
      include(static_cast<double>(vertex.x), static_cast<double>(vertex.y));
  }
  for (const PicturePoint& point : extra) {
    // One infinite or NaN coordinate would spoil the centre and the side for the whole panel.
    if (std::isfinite(point.x) && std::isfinite(point.y)) include(point.x, point.y);
  }
  if (box.minX > box.maxX) box = {0, 0, 0, 0};  // nothing to draw: around the origin
  // Square, centred on the points, with a margin of a tenth of the side and
  // at least one unit; a single point gets a few units around it.
  const double side = std::max({box.maxX - box.minX, box.maxY - box.minY, 4.0});
  // Points spanning (0,0) to (10,4) give side 10, margin 1 and half 6 around (5,2): x from -1 to
  // 11, y from -4 to 8.
  const double margin = std::max(1.0, side / 10);
  const double half = side / 2 + margin;
  const double centreX = (box.minX + box.maxX) / 2, centreY = (box.minY + box.maxY) / 2;
  return {centreX - half, centreY - half, centreX + half, centreY + half};
}

PicturePoint Panel::toPicture(double x, double y) const {
  // Picture y grows downwards, so y is measured from maxY, which lands on plotTop.
  return {plotLeft + (x - extent.minX) * scale(), plotTop + (extent.maxY - y) * scale()};
}

PictureLayout layoutPicture(const std::vector<Extent>& extents, double width) {
  PictureLayout layout{width, 0, 1, 1, {}};
  const size_t amount = std::max<size_t>(1, extents.size());
  // Five maps give ceil(2.24) = 3 columns and, rounding up, 2 rows.
  layout.columns = static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(amount))));
  layout.rows = (amount + layout.columns - 1) / layout.columns;
  const double panelWidth = width / static_cast<double>(layout.columns);
  const double plotSize = std::max(1.0, panelWidth - 2 * kSideMargin);
  const double panelHeight = kTitleBand + plotSize + kLegendBand;
  layout.height = panelHeight * static_cast<double>(layout.rows);
  for (size_t i = 0; i < extents.size(); ++i) {
    const size_t column = i % layout.columns, row = i / layout.columns;
    const double left = panelWidth * static_cast<double>(column);
    const double top = panelHeight * static_cast<double>(row);
    layout.panels.push_back(
        {left, top, panelWidth, panelHeight, left + kSideMargin, top + kTitleBand, plotSize, extents[i]});
  }
  return layout;
}

double tickStep(double span) {
  double step = 1;
  for (double power = 1;; power *= 10) {
    // A span of 12 rejects step 1 (12 intervals) and takes 2 (6 intervals).
    for (const double factor : {1.0, 2.0, 5.0}) {
      step = factor * power;
      if (span / step <= 10) return step;
    }
  }
}

std::vector<double> ticksOf(double low, double high, double step) {
  // Counted in whole steps, so that no rounding can add or drop a tick.
  const auto first = static_cast<int64_t>(std::ceil(low / step));
  const auto last = static_cast<int64_t>(std::floor(high / step));
  std::vector<double> ticks;
  for (int64_t k = first; k <= last; ++k) ticks.push_back(static_cast<double>(k) * step);
  return ticks;
}

bool clipLine(const Extent& extent, PicturePoint from, PicturePoint to, PicturePoint& start,
              PicturePoint& end) {
  // Liang-Barsky over the whole line: t runs over all reals.
  const double dx = to.x - from.x, dy = to.y - from.y;
  double low = -std::numeric_limits<double>::infinity(), high = std::numeric_limits<double>::infinity();
  const double directions[] = {-dx, dx, -dy, dy};
  const double distances[] = {from.x - extent.minX, extent.maxX - from.x, from.y - extent.minY,
                              extent.maxY - from.y};
  for (int i = 0; i < 4; ++i) {
    if (directions[i] == 0) {
      if (distances[i] < 0) return false;  // parallel to this edge, outside it
      continue;
    }
    const double t = distances[i] / directions[i];
    // A negative direction means the line enters across this edge as t grows, so the latest entry
    // counts; otherwise it leaves, and the earliest exit counts.
    if (directions[i] < 0) {
      low = std::max(low, t);
    } else {
      high = std::min(high, t);
    }
  }
  if (low > high) return false;
  // Distinct points make dx or dy nonzero, so both low and high are finite here.
  start = {from.x + low * dx, from.y + low * dy};
  end = {from.x + high * dx, from.y + high * dy};
  return true;
}
