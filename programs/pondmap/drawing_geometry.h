// The geometry of pondmap's pictures, kept apart from the drawing so that
// tests compute where a thing must appear with the very transform the
// drawing uses: the grid of panels, each panel's transform from map units to
// picture units (y pointing up), tick steps, and lines clipped to a panel.
#ifndef PONDMAP_DRAWING_GEOMETRY_H_
#define PONDMAP_DRAWING_GEOMETRY_H_

#include <cstddef>
#include <vector>

#include "map_model.h"

struct PicturePoint {
  double x;
  double y;
};

// A rectangle in map units.
struct Extent {
  double minX, minY, maxX, maxY;
};

// The extent a map is drawn over: the bounding box of all its points (and
// `extra`, such as the foot of the closest pair), made square so that both
// axes have the same scale, with a margin around it. An empty map, or one
// whose points all coincide, still gets an extent of a few units.
Extent extentOf(const Map& map, const std::vector<PicturePoint>& extra);

// One panel of the picture and the transform of its plot area.
struct Panel {
  double left, top, width, height;     // the whole panel, in picture units
  double plotLeft, plotTop, plotSize;  // the square plot area
  Extent extent;                       // what the plot area shows, in map units

  // Map units to picture units.
  PicturePoint toPicture(double x, double y) const;
  // Picture units per map unit.
  double scale() const { return plotSize / (extent.maxX - extent.minX); }
};

// The picture: panels in a grid, one per map in order, filling rows first.
struct PictureLayout {
  double width, height;
  size_t columns, rows;
  std::vector<Panel> panels;
};

// Lay out panels for maps with these extents in a picture `width` wide.
PictureLayout layoutPicture(const std::vector<Extent>& extents, double width);

// Space above each plot area for the title, and below it for the ticks and
// the legend, in picture units.
inline constexpr double kTitleBand = 60;
inline constexpr double kLegendBand = 64;
inline constexpr double kSideMargin = 44;

// A step between ticks that gives about five to ten of them across `span`
// map units: 1, 2 or 5 times a power of ten, and never below 1, since the
// grid is the integer grid.
double tickStep(double span);

// The multiples of `step` from `low` to `high`, both included where they
// are multiples: where the ticks and grid lines go.
std::vector<double> ticksOf(double low, double high, double step);

// The part of the infinite line through `from` and `to` (distinct points)
// inside `extent`, or false when it misses it.
bool clipLine(const Extent& extent, PicturePoint from, PicturePoint to, PicturePoint& start,
              PicturePoint& end);

#endif  // PONDMAP_DRAWING_GEOMETRY_H_
