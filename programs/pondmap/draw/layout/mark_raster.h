// Where a plot's marks lie, as a grid of small cells: each cell knows
// whether a solid mark (a path, an outline, a dot, the closest pair) or a
// dashed line passes through it, so that a label's place is tested against
// thousands of marks by looking at the few cells under it.
#ifndef PONDMAP_MARK_RASTER_H_
#define PONDMAP_MARK_RASTER_H_

#include <cstdint>
#include <vector>

#include "draw/layout/picture_shapes.h"
#include "draw/layout/plot_mark.h"

namespace pondmap::draw {

class MarkRaster {
 public:
  enum Layer : uint8_t { kSolid = 1, kDashed = 2 };

  // Cells of about two picture units over `bounds`, coarser on a plot so
  // large that the grid would not stay small.
  explicit MarkRaster(const Box& bounds);

  // A line of at most `halfWidth` either side of its middle.
  void addSegment(const Segment& segment, double halfWidth, Layer layer);
  void addDisc(PlanePoint centre, double radius, Layer layer);
  // A mark by its footprint: solid, or dashed where it is drawn dashed.
  void add(const Mark& mark);

  // The layers with a mark in `box`: none (0), kSolid, kDashed or both.
  uint8_t under(const Box& box) const;

 private:
  void markAround(PlanePoint at, double reach, Layer layer);
  void addArrowhead(PlanePoint a, PlanePoint b, double length, Layer layer);

  Box bounds_;
  double cell_;
  int columns_, rows_;
  std::vector<uint8_t> cells_;
};

}  // namespace pondmap::draw

#endif  // PONDMAP_MARK_RASTER_H_
