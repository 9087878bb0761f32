/*
 * Works out where a label's box goes and how it lies to segments and to polygons. The segment test
 * hands the box to clipRange as an extent, and the polygon tests share one even-odd ray count.
 * Choosing a point inside an outline falls back from the vertices' mean to a scan along the mean's
 * level. Nothing here keeps state.
 */
#include "draw/layout/picture_shapes.h"

#include <algorithm>
#include <cmath>

namespace pondmap::draw {

Box boxAround(PlanePoint at, double width, double height) {
  return {at.x - width / 2, at.y - height / 2, at.x + width / 2, at.y + height / 2};
}

Box boxBeside(PlanePoint at, double dx, double dy, double gap, double width, double height) {
  // How far the box reaches from its centre in the direction: its centre
  // goes that far beyond the gap.
  const double reach = std::abs(dx) * width / 2 + std::abs(dy) * height / 2;
  // At (100, 100) with direction (1, 0), gap 5 and size 20 by 10, reach is 10 and the centre x is
  // 115, so the left side lies at 105.
  return boxAround({at.x + dx * (gap + reach), at.y + dy * (gap + reach)}, width, height);
}

bool crosses(const Box& box, PlanePoint a, PlanePoint b) {
  // The segment's t runs from 0 to 1; in picture units y grows downwards,
  // so the box's top is the extent's smaller y.
  double low = 0, high = 1;
  return clipRange({box.left, box.top, box.right, box.bottom}, a, b, low, high);
}

namespace {

bool insidePolygon(PlanePoint point, const std::vector<PlanePoint>& outline) {
  bool inside = false;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const PlanePoint a = outline[i], b = outline[j];
    // The uneven test (one end strictly below the level, the other not) counts a vertex on the
    // level once for two edges passing through it, and skips horizontal edges, so b.y - a.y is
    // never 0 here.
    if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

}  // namespace

std::optional<PlanePoint> pointInside(const std::vector<PlanePoint>& outline) {
  if (outline.size() < 3) return std::nullopt;
  PlanePoint mean{0, 0};
  for (const PlanePoint& point : outline) {
    mean.x += point.x;
    mean.y += point.y;
  }
  mean.x /= static_cast<double>(outline.size());
  mean.y /= static_cast<double>(outline.size());
  if (insidePolygon(mean, outline)) return mean;
  std::vector<double> crossings;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const PlanePoint a = outline[i], b = outline[j];
    if ((a.y > mean.y) != (b.y > mean.y))
      crossings.push_back((b.x - a.x) * (mean.y - a.y) / (b.y - a.y) + a.x);
  }
  // A closed outline crosses a level an even number of times, so sorted crossings pair up as entry
  // and exit. The test's U has its mean at (25, 17.5) and crossings 0, 10, 40, 50; the first of
  // the equal stretches wins, giving (5, 17.5).
  std::sort(crossings.begin(), crossings.end());
  std::optional<PlanePoint> best;
  double widest = 0;
  for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
    if (crossings[i + 1] - crossings[i] <= widest) continue;
    widest = crossings[i + 1] - crossings[i];
    best = PlanePoint{(crossings[i] + crossings[i + 1]) / 2, mean.y};
  }
  return best;
}

bool boxInside(const Box& box, const std::vector<PlanePoint>& outline) {
  const PlanePoint corners[] = {
      {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
  for (const PlanePoint& corner : corners) {
    if (!insidePolygon(corner, outline)) return false;
  }
  // Four corners inside are not enough: a notch of a concave outline can reach into the box
  // between them.
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    if (crosses(box, outline[j], outline[i])) return false;
  }
  return true;
}

}  // namespace pondmap::draw
