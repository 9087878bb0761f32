// The geometry of pondmap's pictures, kept apart from the drawing so that
// tests compute where a thing must appear with the very transform the
// drawing uses: the grid of panels, each panel's transform from map units to
// picture units (y pointing up), tick steps, and lines clipped to a panel.
#ifndef PONDMAP_DRAWING_GEOMETRY_H_
#define PONDMAP_DRAWING_GEOMETRY_H_

#include <cstddef>
#include <functional>
#include <vector>

#include "common/plane_point.h"
#include "lib/map_model.h"

namespace pondmap::draw {

// A rectangle in map units.
struct Extent {
  double minX, minY, maxX, maxY;
};

// The extent a map is drawn over: the bounding box of all its points (and
// `extra`, such as the foot of the closest pair), made square so that both
// axes have the same scale, with a margin around it. An empty map, or one
// whose points all coincide, still gets an extent of a few units.
Extent extentOf(const Map& map, const std::vector<PlanePoint>& extra);

// One panel of the picture and the transform of its plot area.
struct Panel {
  double left, top, width, height;     // the whole panel, in picture units
  double plotLeft, plotTop, plotSize;  // the square plot area
  Extent extent;                       // what the plot area shows, in map units

  // Map units to picture units.
  PlanePoint toPicture(double x, double y) const;
  // Picture units per map unit.
  double scale() const { return plotSize / (extent.maxX - extent.minX); }
};

// The picture: panels in a grid, one per map in order, filling rows first,
// and below them a band for what the whole picture shares (its legend).
struct PanelGrid {
  double width, height;
  size_t columns, rows;
  std::vector<Panel> panels;
  double footerTop;  // where the band below the panels begins
};

// The heights a panel needs above its plot (titles) and below it (tick
// labels, a legend) when it is `panelWidth` wide.
struct PanelBands {
  double header, footer;
};

struct LayoutRequest {
  double width;           // of the picture
  size_t columns;         // 0: chosen for the panels' aspect
  double narrowestPanel;  // what the panels' texts need
  std::function<PanelBands(double panelWidth)> bandsFor;
  double footer;  // the height of the band below the panels
};

// The grid of panels for maps with these extents. The columns, where not asked
// for, are those that make the picture closest to square without leaving a
// row half empty; never more than leave each panel `narrowestPanel` wide
// (an asked-for number included): beyond that the picture grows taller.
PanelGrid panelGridOf(const std::vector<Extent>& extents, const LayoutRequest& request);

// Room around a panel's contents, left of its plot for the y tick labels,
// and right of it for half an x tick label, in picture units.
inline constexpr double kPanelPadding = 8;
inline constexpr double kYLabelRoom = 40;
inline constexpr double kXLabelOverhang = 20;
// The narrowest panel that still shows a plot worth reading.
inline constexpr double kNarrowestPanel = 240;

// A step between ticks that gives about five to ten of them across `span`
// map units: 1, 2 or 5 times a power of ten, and never below 1, since the
// grid is the integer grid.
double tickStep(double span);

// The step of that kind after `step`: 1, 2, 5, 10, 20, ...
double nextTickStep(double step);

// The multiples of `step` from `low` to `high`, both included where they
// are multiples: where the ticks and grid lines go.
std::vector<double> ticksOf(double low, double high, double step);

// Narrow [low, high] to the values of t for which from + t * (to - from)
// lies inside `extent` (any units, as long as both agree); false when none
// is left.
bool clipRange(const Extent& extent, PlanePoint from, PlanePoint to, double& low, double& high);

// The part of the infinite line through `from` and `to` (distinct points)
// inside `extent`, or false when it misses it.
bool clipLine(const Extent& extent, PlanePoint from, PlanePoint to, PlanePoint& start, PlanePoint& end);

}  // namespace pondmap::draw

#endif  // PONDMAP_DRAWING_GEOMETRY_H_
