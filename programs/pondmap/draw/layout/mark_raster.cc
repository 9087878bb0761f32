#include "draw/layout/mark_raster.h"

#include <algorithm>
#include <cmath>

namespace pondmap::draw {

namespace {

// At most this many cells a side: 4 MiB for the largest plot.
constexpr double kMostCells = 2048;
constexpr double kFinestCell = 2;

}  // namespace

MarkRaster::MarkRaster(const Box& bounds)
    : bounds_(bounds),
      cell_(std::max(kFinestCell,
                     std::max(bounds.right - bounds.left, bounds.bottom - bounds.top) / kMostCells)),
      columns_(std::max(1, static_cast<int>(std::ceil((bounds.right - bounds.left) / cell_)))),
      rows_(std::max(1, static_cast<int>(std::ceil((bounds.bottom - bounds.top) / cell_)))),
      cells_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0) {}

// Every cell that lies within `reach` of `at` (by its square around it: a
// cell is marked rather than missed).
void MarkRaster::markAround(PlanePoint at, double reach, Layer layer) {
  const int left = std::max(0, static_cast<int>(std::floor((at.x - reach - bounds_.left) / cell_)));
  const int right =
      std::min(columns_ - 1, static_cast<int>(std::floor((at.x + reach - bounds_.left) / cell_)));
  const int top = std::max(0, static_cast<int>(std::floor((at.y - reach - bounds_.top) / cell_)));
  const int bottom = std::min(rows_ - 1, static_cast<int>(std::floor((at.y + reach - bounds_.top) / cell_)));
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column)
      cells_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column)] |= layer;
  }
}

void MarkRaster::addSegment(const Segment& segment, double halfWidth, Layer layer) {
  // Only the part on the plot: a path's line may run far beyond it.
  double low = 0, high = 1;
  const Box reach{bounds_.left - halfWidth, bounds_.top - halfWidth, bounds_.right + halfWidth,
                  bounds_.bottom + halfWidth};
  if (!clipRange({reach.left, reach.top, reach.right, reach.bottom}, segment.from, segment.to, low, high))
    return;
  const double dx = segment.to.x - segment.from.x, dy = segment.to.y - segment.from.y;
  // Steps of half a cell leave no cell of the line unmarked.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(dx, dy) * (high - low) / (cell_ / 2))));
  for (int i = 0; i <= steps; ++i) {
    const double t = low + (high - low) * i / steps;
    markAround({segment.from.x + dx * t, segment.from.y + dy * t}, halfWidth, layer);
  }
}

void MarkRaster::addDisc(PlanePoint centre, double radius, Layer layer) {
  // Rows of the disc, each as wide as the disc is on it.
  const auto rows = static_cast<int>(std::floor(2 * radius / (cell_ / 2)));
  for (int row = 0; row <= rows; ++row) {
    const double y = -radius + row * (cell_ / 2);
    const double half = std::sqrt(std::max(0.0, radius * radius - y * y));
    markAround({centre.x, centre.y + y}, 0, layer);
    addSegment({{centre.x - half, centre.y + y}, {centre.x + half, centre.y + y}}, 0, layer);
  }
  markAround({centre.x, centre.y + radius}, 0, layer);
}

void MarkRaster::add(const Mark& mark) {
  if (mark.footprint == Footprint::kNone) return;
  const Layer layer = mark.style.dashes.empty() ? kSolid : kDashed;
  const double halfStroke = mark.style.strokeWidth / 2;
  // A line or an outline thinner than a unit is as hard to read a text on.
  const double reach = std::max(halfStroke, 0.5);
  const std::vector<PlanePoint>& points = mark.points;
  switch (mark.shape) {
    case MarkShape::kLine:
      addSegment({points[0], points[1]}, reach, layer);
      if (mark.style.arrowhead)
        addArrowhead(points[0], points[1], mark.style.strokeWidth * kArrowheadWidths, layer);
      break;
    case MarkShape::kPolygon:
      if (points.size() < 2) break;
      for (size_t i = 0; i < points.size(); ++i)
        addSegment({points[i], points[(i + 1) % points.size()]}, reach, layer);
      break;
    case MarkShape::kCircle:
    case MarkShape::kCrossedRing:
      addDisc(points[0], mark.radius + halfStroke, layer);
      break;
  }
}

// The arrowhead at the end of the line from `a` to `b`: `length` long and
// as wide, its tip a little beyond `b`.
void MarkRaster::addArrowhead(PlanePoint a, PlanePoint b, double length, Layer layer) {
  const double span = std::hypot(b.x - a.x, b.y - a.y);
  if (span == 0) return;
  const double ux = (b.x - a.x) / span, uy = (b.y - a.y) / span;
  const double back = (1 - kArrowheadBeyond) * length, beyond = kArrowheadBeyond * length;
  addSegment({{b.x - ux * back, b.y - uy * back}, {b.x + ux * beyond, b.y + uy * beyond}}, length / 2, layer);
}

uint8_t MarkRaster::under(const Box& box) const {
  const int left = std::max(0, static_cast<int>(std::floor((box.left - bounds_.left) / cell_)));
  const int right = std::min(columns_ - 1, static_cast<int>(std::floor((box.right - bounds_.left) / cell_)));
  const int top = std::max(0, static_cast<int>(std::floor((box.top - bounds_.top) / cell_)));
  const int bottom = std::min(rows_ - 1, static_cast<int>(std::floor((box.bottom - bounds_.top) / cell_)));
  uint8_t layers = 0;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column)
      layers |=
          cells_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column)];
  }
  return layers;
}

}  // namespace pondmap::draw
