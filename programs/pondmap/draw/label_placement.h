// Where the texts inside a plot go: each label is a box, placed at the first
// of its candidate places that stays inside the plot, clear of the boxes
// already taken and of the lines it must not sit on; a label with no such
// place is left out rather than drawn over another.
#ifndef PONDMAP_LABEL_PLACEMENT_H_
#define PONDMAP_LABEL_PLACEMENT_H_

#include <algorithm>
#include <optional>
#include <vector>

#include "draw/drawing_geometry.h"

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

// The room of one plot: its bounds and the boxes taken so far.
class LabelSpace {
 public:
  explicit LabelSpace(const Box& bounds) : bounds_(bounds) {}

  // Inside the bounds, clear of every box taken and of every segment.
  bool fits(const Box& box, const std::vector<Segment>& avoid = {}) const;
  // Whether `line` (a leader to a label) crosses no box taken.
  bool clearOf(const Segment& line) const;
  void take(const Box& box) { taken_.push_back(box); }

 private:
  Box bounds_;
  std::vector<Box> taken_;
};

}  // namespace pondmap::draw

#endif  // PONDMAP_LABEL_PLACEMENT_H_
