// Shapes in picture units: the box a text takes, a segment, and what a
// label needs of them (whether a line passes through a box, a point well
// inside a pond's outline).
#ifndef PONDMAP_PICTURE_SHAPES_H_
#define PONDMAP_PICTURE_SHAPES_H_

#include <algorithm>
#include <optional>
#include <vector>

#include "draw/layout/drawing_geometry.h"

namespace pondmap::draw {

struct Box {
  double left, top, right, bottom;

  bool intersects(const Box& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
  bool contains(const Box& other) const {
    return left <= other.left && top <= other.top && other.right <= right && other.bottom <= bottom;
  }
  PlanePoint centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
  // The point of the box nearest `at` (`at` itself where it lies inside).
  PlanePoint nearestTo(PlanePoint at) const {
    return {std::clamp(at.x, left, right), std::clamp(at.y, top, bottom)};
  }
};

// A box of `width` and `height` centred on `at`.
Box boxAround(PlanePoint at, double width, double height);

// The box of `width` and `height` whose nearest side lies `gap` from `at`
// in the direction (dx, dy) (a unit vector): a label beside a point.
Box boxBeside(PlanePoint at, double dx, double dy, double gap, double width, double height);

// Whether the segment from `a` to `b` passes through `box`.
bool crosses(const Box& box, PlanePoint a, PlanePoint b);

struct Segment {
  PlanePoint from, to;
};

// A point inside the polygon through `outline` (even-odd rule): the mean of
// its points when that lies inside, else the middle of the widest stretch
// inside on the level of the mean; none for a polygon without inside.
std::optional<PlanePoint> pointInside(const std::vector<PlanePoint>& outline);

// Whether `box` lies wholly inside the polygon through `outline`.
bool boxInside(const Box& box, const std::vector<PlanePoint>& outline);

}  // namespace pondmap::draw

#endif  // PONDMAP_PICTURE_SHAPES_H_
