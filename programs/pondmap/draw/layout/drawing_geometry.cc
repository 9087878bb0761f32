/*
 * Computes where things lie in a picture, before anything is drawn. extentOf gives a map a square
 * piece of the plane, panelGridOf lays such squares out in panels of equal size, and
 * Panel::toPicture takes map coordinates to picture coordinates. The tick functions choose round
 * steps and their multiples, and the clip functions cut a line to an extent. Nothing is kept
 * between calls.
 */
#include "draw/layout/drawing_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace pondmap::draw {

Extent extentOf(const Map& map, const std::vector<PlanePoint>& extra) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  // Starts inside out, so that the first point sets all four edges; with no point at all minX
  // stays above maxX, which the test below catches.
  Extent box{kInfinity, kInfinity, -kInfinity, -kInfinity};
  const auto include = [&box](double x, double y) {
    box.minX = std::min(box.minX, x);
    box.maxX = std::max(box.maxX, x);
    box.minY = std::min(box.minY, y);
    box.maxY = std::max(box.maxY, y);
  };
  for (const Path& path : map.paths) {
    include(static_cast<double>(path.start.x), static_cast<double>(path.start.y));
    include(static_cast<double>(path.end.x), static_cast<double>(path.end.y));
  }
  for (const Pond& pond : map.ponds) {
    for (const Coordinate& vertex : pond.vertices)
      include(static_cast<double>(vertex.x), static_cast<double>(vertex.y));
  }
  for (const PlanePoint& point : extra) {
    if (std::isfinite(point.x) && std::isfinite(point.y)) include(point.x, point.y);
  }
  if (box.minX > box.maxX) box = {0, 0, 0, 0};  // nothing to draw: around the origin
  // Square, centred on the points, with a margin of a tenth of the side and
  // at least one unit; a single point gets a few units around it.
  const double side = std::max({box.maxX - box.minX, box.maxY - box.minY, 4.0});
  // For points from (0, 0) to (20, 10) the side is 20 and the margin 2, giving -2..22 in x and
  // -7..17 in y.
  const double margin = std::max(1.0, side / 10);
  const double half = side / 2 + margin;
  const double centreX = (box.minX + box.maxX) / 2, centreY = (box.minY + box.maxY) / 2;
  return {centreX - half, centreY - half, centreX + half, centreY + half};
}

PlanePoint Panel::toPicture(double x, double y) const {
  // Picture y grows downwards, so the distance is taken from maxY: the top of the extent lands on
  // plotTop.
  return {plotLeft + (x - extent.minX) * scale(), plotTop + (extent.maxY - y) * scale()};
}

namespace {

size_t rowsFor(size_t amount, size_t columns) { return (amount + columns - 1) / columns; }

double panelHeightFor(const LayoutRequest& request, double panelWidth, double plotSize) {
  const PanelBands bands = request.bandsFor(panelWidth);
  return bands.header + plotSize + bands.footer;
}

double plotSizeFor(double panelWidth) {
  return std::max(1.0, panelWidth - 2 * kPanelPadding - kYLabelRoom - kXLabelOverhang);
}

// How far a picture of `columns` columns is from square, on a log scale,
// with the share of empty cells in its last row added.
double misfit(const LayoutRequest& request, size_t amount, size_t columns) {
  const double panelWidth = request.width / static_cast<double>(columns);
  const size_t rows = rowsFor(amount, columns);
  const double height =
      static_cast<double>(rows) * panelHeightFor(request, panelWidth, plotSizeFor(panelWidth));
  const double empty = static_cast<double>(rows * columns - amount) / static_cast<double>(rows * columns);
  // The logarithm makes twice as wide count the same as twice as high (0.69 each); 5 maps in 3
  // columns add 1/6 for the empty cell.
  return std::abs(std::log(request.width / (height + request.footer))) + empty;
}

size_t columnsFor(const LayoutRequest& request, size_t amount) {
  const auto fitting = static_cast<size_t>(std::floor(request.width / request.narrowestPanel));
  // amount must be at least 1, or the clamp's bounds would cross; even a picture narrower than one
  // panel gets a column.
  const size_t most = std::clamp<size_t>(fitting, 1, amount);
  if (request.columns > 0) return std::min(request.columns, most);
  size_t best = 1;
  double bestMisfit = misfit(request, amount, best);
  for (size_t columns = 2; columns <= most; ++columns) {
    const double columnsMisfit = misfit(request, amount, columns);
    // Only a strictly better fit replaces the best, so a tie goes to fewer columns.
    if (columnsMisfit < bestMisfit) best = columns, bestMisfit = columnsMisfit;
  }
  return best;
}

}  // namespace

PanelGrid panelGridOf(const std::vector<Extent>& extents, const LayoutRequest& request) {
  const size_t amount = std::max<size_t>(1, extents.size());
  PanelGrid layout{request.width, 0, columnsFor(request, amount), 1, {}, 0};
  layout.rows = rowsFor(amount, layout.columns);
  const double panelWidth = request.width / static_cast<double>(layout.columns);
  const double plotSize = plotSizeFor(panelWidth);
  const double header = request.bandsFor(panelWidth).header;
  const double panelHeight = panelHeightFor(request, panelWidth, plotSize);
  layout.footerTop = panelHeight * static_cast<double>(layout.rows);
  layout.height = std::ceil(layout.footerTop + request.footer);  // whole pixels for a renderer
  for (size_t i = 0; i < extents.size(); ++i) {
    const size_t column = i % layout.columns, row = i / layout.columns;
    const double left = panelWidth * static_cast<double>(column);
    const double top = panelHeight * static_cast<double>(row);
    layout.panels.push_back({left, top, panelWidth, panelHeight, left + kPanelPadding + kYLabelRoom,
                             top + header, plotSize, extents[i]});
  }
  return layout;
}

double tickStep(double span) {
  double step = 1;
  for (double power = 1;; power *= 10) {
    for (const double factor : {1.0, 2.0, 5.0}) {
      step = factor * power;
      // The first step with at most ten intervals wins: a span of 37 fails at 1 and at 2 (18.5)
      // and takes 5. The span must be finite, or the loop would not end.
      if (span / step <= 10) return step;
    }
  }
}

double nextTickStep(double step) {
  // The small addition guards against a logarithm just under a whole number: 1000 taken for
  // 2.999... would get power 100 and factor 10, and so come back as its own next step.
  const double power = std::pow(10, std::floor(std::log10(step) + 1e-9));
  const double factor = std::round(step / power);
  return factor < 2 ? 2 * power : factor < 5 ? 5 * power : 10 * power;
}

std::vector<double> ticksOf(double low, double high, double step) {
  // Counted in whole steps, so that no rounding can add or drop a tick.
  const auto first = static_cast<int64_t>(std::ceil(low / step));
  // From -7 to 12 by 5 the multiples run from -1 to 2, giving -5, 0, 5 and 10.
  const auto last = static_cast<int64_t>(std::floor(high / step));
  std::vector<double> ticks;
  for (int64_t k = first; k <= last; ++k) ticks.push_back(static_cast<double>(k) * step);
  return ticks;
}

bool clipRange(const Extent& extent, PlanePoint from, PlanePoint to, double& low, double& high) {
  // Liang-Barsky: narrow [low, high] edge by edge.
  const double dx = to.x - from.x, dy = to.y - from.y;
  // A point at t is within edge i while directions[i] * t <= distances[i]; both arrays go minX,
  // maxX, minY, maxY.
  const double directions[] = {-dx, dx, -dy, dy};
  const double distances[] = {from.x - extent.minX, extent.maxX - from.x, from.y - extent.minY,
                              extent.maxY - from.y};
  for (int i = 0; i < 4; ++i) {
    if (directions[i] == 0) {
      if (distances[i] < 0) return false;  // parallel to this edge, outside it
      continue;
    }
    const double t = distances[i] / directions[i];
    // A negative direction enters across this edge, so t bounds the range from below; a positive
    // one leaves, so from above. From (0, 0) to (10, 0) with x in 2..6, low becomes 0.2 and high
    // 0.6.
    if (directions[i] < 0) {
      low = std::max(low, t);
    } else {
      high = std::min(high, t);
    }
  }
  return low <= high;
}

bool clipLine(const Extent& extent, PlanePoint from, PlanePoint to, PlanePoint& start, PlanePoint& end) {
  // The whole line: t runs over all reals.
  double low = -std::numeric_limits<double>::infinity(), high = std::numeric_limits<double>::infinity();
  if (!clipRange(extent, from, to, low, high)) return false;
  const double dx = to.x - from.x, dy = to.y - from.y;
  // from and to must differ: a single point inside would leave the range infinite, and infinity
  // times zero is no number.
  start = {from.x + low * dx, from.y + low * dy};
  end = {from.x + high * dx, from.y + high * dy};
  return true;
}

}  // namespace pondmap::draw
