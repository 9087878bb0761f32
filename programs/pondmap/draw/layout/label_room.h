// The room for labels on one plot: the texts placed so far and the marks
// drawn, and the search for a label's place in it. A place is free of every
// text and every solid mark; one across a dashed line only is taken where
// nothing clear is near. Where a label's usual places are taken, it may go
// further out, on a leader from what it names.
#ifndef PONDMAP_LABEL_ROOM_H_
#define PONDMAP_LABEL_ROOM_H_

#include <optional>
#include <utility>
#include <vector>

#include "draw/layout/mark_raster.h"
#include "draw/layout/picture_shapes.h"

namespace pondmap::draw {

struct Direction {
  double dx, dy;  // a unit vector
};

// Eight directions round a point, starting from `first` and alternating
// either side of it.
std::vector<Direction> directionsFrom(Direction first);

// What a label names, where its label goes first, and how far from its
// point a leader to the label begins (clear of its own mark).
struct Anchor {
  PlanePoint at;
  double clearance;
  Direction first;
};

// A label's place away from its anchor, with the leader to it.
struct FarPlace {
  Box box;
  Segment leader;
};

class LabelRoom {
 public:
  LabelRoom(const Box& bounds, MarkRaster marks) : bounds_(bounds), marks_(std::move(marks)) {}

  // The cost of a label at `box`: none where it cannot go (off the plot, on
  // a text, across a solid mark or one of `avoid`), more where it lies
  // across a dashed line.
  std::optional<double> costAt(const Box& box, const std::vector<Segment>& avoid) const;

  // The first of `candidates` clear of every mark, or else the first that
  // lies across dashed lines only.
  std::optional<Box> firstClear(const std::vector<Box>& candidates, const std::vector<Segment>& avoid) const;

  // The nearest place round the anchor, `from` to `reach` away (a dashed line
  // under it counts as a little further), that a leader reaches without
  // crossing a text.
  std::optional<FarPlace> placeFar(const Anchor& anchor, double width, double height, double from,
                                   double reach, const std::vector<Segment>& avoid) const;

  // Take the place: its box from the texts to come, its leader as a mark.
  void take(const Box& box, const std::optional<Segment>& leader);

 private:
  // Inside the bounds, clear of every box taken and of every segment.
  bool fits(const Box& box, const std::vector<Segment>& avoid) const;
  // Whether `line` (a leader to a label) crosses no box taken.
  bool clearOf(const Segment& line) const;

  Box bounds_;
  std::vector<Box> taken_;
  MarkRaster marks_;
};

}  // namespace pondmap::draw

#endif  // PONDMAP_LABEL_ROOM_H_
