// One mark of a plot as plain data: its shape and place in picture units,
// its look, and its tooltip. A panel's marks are worked out once; the SVG
// writer draws them (mark_render.h), and label placement reads the very
// same list for where they lie (mark_raster.h), so that what a label keeps
// clear of is what is drawn.
#ifndef PONDMAP_PLOT_MARK_H_
#define PONDMAP_PLOT_MARK_H_

#include <cstdint>
#include <string>
#include <vector>

#include "draw/layout/picture_shapes.h"

namespace pondmap::draw {

enum class MarkShape : uint8_t {
  kLine,         // from points[0] to points[1]
  kPolygon,      // through points, closed
  kCircle,       // round points[0], of `radius`
  kCrossedRing,  // a ring of `radius` round points[0], crossed: a path of length zero
};

// SVG's presentation attributes that marks use; an empty one is left out.
struct MarkStyle {
  std::string fill{};
  std::string fillOpacity{};
  std::string stroke{};
  std::string strokeOpacity{};
  double strokeWidth = 0;  // 0: none given
  std::string dashes{};    // a dashed line, which a label may cross where nothing else is free
  bool roundCaps = false;
  bool arrowhead = false;  // the picture's arrow marker at the end, as on a path
  std::string cssClass{};
};

// How a label keeps clear of a mark: by its outline widened by half its
// stroke (a line or outline by half a unit at least), or not at all.
enum class Footprint : uint8_t { kOutline, kNone };

struct Mark {
  MarkShape shape;
  std::vector<PlanePoint> points{};
  double radius = 0;
  MarkStyle style{};
  std::string tooltip{};        // none where empty
  bool groupedTooltip = false;  // the tooltip beside the mark in a group, as a path's, not inside it
  Footprint footprint = Footprint::kOutline;
};

// The arrowhead at a path's end spans this many of its stroke's widths each
// way, and the tip reaches this share of its length beyond the end (the
// marker's view box is 10 wide, its reference point at 8).
inline constexpr double kArrowheadWidths = 4;
inline constexpr double kArrowheadBeyond = 0.2;

}  // namespace pondmap::draw

#endif  // PONDMAP_PLOT_MARK_H_
