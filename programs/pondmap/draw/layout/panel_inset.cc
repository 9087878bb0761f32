#include "draw/layout/panel_inset.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "draw/draw_style.h"
#include "draw/layout/plot_geometry.h"
#include "lib/pair_order.h"

namespace pondmap::draw {

namespace {

// A pair is crowded when more than this many vertices lie within three ring
// radii of its vertex: a pond's worth and more.
constexpr size_t kCrowd = 12;
// The inset magnifies at least this much.
constexpr double kLeastMagnification = 2;
constexpr double kInsetMargin = 6;
// A perpendicular shorter than the ring is wide shows less beyond the ring
// than under it (none, under its radius): the inset magnifies it to at
// least 24 pixels.
constexpr double kShortestPerpendicular = 24;
constexpr double kHiddenPerpendicular = 2 * kRingRadius;
// The least inset that shows such a perpendicular at 24 pixels with room
// for its ring.
constexpr double kSmallestInset = 2 * kShortestPerpendicular;
// Where no inset fits: pointers on the perpendicular's line, from just
// outside the ring and its halo, this long.
constexpr double kPointerFrom = kRingRadius + kRingWidth / 2 + 2.5;
constexpr double kPointerLength = 10;

// No grid point off a line through two others lies nearer to it than one
// over the longest path's length (over 1/361 of a cell); a distance below
// this is the rounding of a vertex on the line (the sine of pi is not 0),
// which no magnification could show and which would make the inset's area
// narrower than its doubles can tell apart.
constexpr double kOnTheLine = 1e-3;

// The perpendicular's length on the plot; 0 where there is none to see
// (no foot, or the vertex on the line).
double perpendicularOnPlot(const PanelView& view) {
  const PanelContent& content = view.content;
  if (!content.hasFoot || content.closest.measured.distance < kOnTheLine) return 0;
  return content.closest.measured.distance * view.panel.scale();
}

bool tooShortToSee(const PanelView& view) {
  const double length = perpendicularOnPlot(view);
  return length > 0 && length < kHiddenPerpendicular;
}

bool crowded(const PanelView& view) {
  const PlanePoint v = closestVertexAt(view);
  const double reach = 3 * kRingRadius;
  size_t near = 0;
  for (const MapVertex& vertex : MapVertices(view.content.input->map.ponds)) {
    const PlanePoint at = view.at(vertex.at);
    if (std::hypot(at.x - v.x, at.y - v.y) <= reach && ++near > kCrowd) return true;
  }
  return false;
}

// The area around the pair that the inset shows, in map units.
Extent magnifiedExtent(const PanelView& view, double size) {
  const PanelContent& content = view.content;
  const PairIndex& pair = content.closest.measured.pair;
  const Coordinate& vertex = content.input->map.ponds[pair.pond].vertices[pair.vertex];
  const auto vx = static_cast<double>(vertex.x), vy = static_cast<double>(vertex.y);
  const double fx = content.hasFoot ? content.foot.x : vx, fy = content.hasFoot ? content.foot.y : vy;
  double most = size / (2 * view.panel.scale() * kLeastMagnification);
  // Magnified so much that the perpendicular is long enough to see.
  if (tooShortToSee(view))
    most = std::min(most, content.closest.measured.distance * size / (2 * kShortestPerpendicular));
  const double half = std::min(std::max(std::abs(vx - fx), std::abs(vy - fy)) * 0.75 + 1.5, most);
  const double cx = (vx + fx) / 2, cy = (vy + fy) / 2;
  return {cx - half, cy - half, cx + half, cy + half};
}

// Whether the segment from `a` to `b` passes through `box`, by points along
// it a few pixels apart.
bool crosses(PlanePoint a, PlanePoint b, const Box& box) {
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  const auto steps = static_cast<int>(std::min(std::ceil(length / 3), 4000.0));
  for (int i = 0; i <= steps; ++i) {
    const double t = steps == 0 ? 0 : static_cast<double>(i) / steps;
    const PlanePoint at{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    if (at.x >= box.left && at.x <= box.right && at.y >= box.top && at.y <= box.bottom) return true;
  }
  return false;
}

// How much of the plot a corner box would hide: the vertices under it, the
// paths through it (their ends, with a number or an arrowhead, most); never
// the pair itself or the area it magnifies.

double hiddenBy(const PanelView& view, const Box& box, const Box& magnified) {
  const PlanePoint v = closestVertexAt(view), foot = closestFootAt(view);
  const Box pair = {std::min(v.x, foot.x) - kRingRadius - 4, std::min(v.y, foot.y) - kRingRadius - 4,
                    std::max(v.x, foot.x) + kRingRadius + 4, std::max(v.y, foot.y) + kRingRadius + 4};
  if (box.intersects(pair) || box.intersects(magnified)) return std::numeric_limits<double>::infinity();
  double hidden = 0;
  for (const MapVertex& vertex : MapVertices(view.content.input->map.ponds)) {
    const PlanePoint at = view.at(vertex.at);
    if (at.x >= box.left && at.x <= box.right && at.y >= box.top && at.y <= box.bottom) hidden += 2;
  }
  for (const Path& path : view.content.input->map.paths) {
    const PlanePoint start = view.at(path.start), end = view.at(path.end);
    // Its number stands at its start, its arrowhead at its end.
    for (const PlanePoint point : {start, end}) {
      if (point.x >= box.left && point.x <= box.right && point.y >= box.top && point.y <= box.bottom)
        hidden += 10;
    }
    if (crosses(start, end, box)) hidden += 3;
  }
  return hidden;
}

}  // namespace

namespace {

// The inset of `size` in the corner of the plot that hides the least; none
// where every corner would cover the pair or the area magnified.
std::optional<Inset> insetOfSize(const PanelView& view, double size) {
  const Panel& panel = view.panel;
  if (size > panel.plotSize - 2 * kInsetMargin) return std::nullopt;
  const Extent shown = magnifiedExtent(view, size);
  const PlanePoint upperLeft = view.at(shown.minX, shown.maxY), lowerRight = view.at(shown.maxX, shown.minY);
  const Box magnified{upperLeft.x, upperLeft.y, lowerRight.x, lowerRight.y};
  const double near = kInsetMargin, far = panel.plotSize - kInsetMargin - size;
  std::optional<Inset> best;
  double least = std::numeric_limits<double>::infinity();
  for (const double dy : {near, far}) {
    for (const double dx : {far, near}) {
      const Box box{panel.plotLeft + dx, panel.plotTop + dy, panel.plotLeft + dx + size,
                    panel.plotTop + dy + size};
      const double hidden = hiddenBy(view, box, magnified);
      if (hidden >= least) continue;
      least = hidden;
      best = Inset{box, {box.left, box.top, size, size, box.left, box.top, size, shown}, magnified};
    }
  }
  return best;
}

}  // namespace

std::optional<Inset> insetFor(const PanelView& view) {
  if (!view.content.hasClosest) return std::nullopt;
  const bool crowd = crowded(view), tooShort = tooShortToSee(view);
  if (!crowd && !tooShort) return std::nullopt;
  const double plot = view.panel.plotSize;
  // A crowd needs room to be told apart; a short perpendicular only enough
  // to be seen, and on a small plot no more than that.
  std::vector<double> sizes = {crowd ? std::clamp(plot * 0.38, 80.0, 240.0)
                                     : std::clamp(plot * 0.25, 80.0, 160.0)};
  if (tooShort) sizes.push_back(kSmallestInset);
  for (const double size : sizes) {
    if (std::optional<Inset> inset = insetOfSize(view, size)) return inset;
  }
  return std::nullopt;
}

std::vector<Segment> pointersFor(const PanelView& view, const std::optional<Inset>& inset) {
  if (inset || !tooShortToSee(view)) return {};
  const PlanePoint v = closestVertexAt(view), foot = closestFootAt(view);
  const double length = std::hypot(foot.x - v.x, foot.y - v.y);
  if (length == 0) return {};
  const double ux = (foot.x - v.x) / length, uy = (foot.y - v.y) / length;
  std::vector<Segment> pointers;
  for (const double side : {1.0, -1.0}) {
    const auto at = [&](double reach) {
      return PlanePoint{v.x + side * ux * reach, v.y + side * uy * reach};
    };
    pointers.push_back({at(kPointerFrom + kPointerLength), at(kPointerFrom)});
  }
  return pointers;
}

}  // namespace pondmap::draw
