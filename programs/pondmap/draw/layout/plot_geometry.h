// Where the things of a map land on a plot, in picture units: a path's
// infinite line, the size of the vertices' dots, the closest pair's two
// ends.
#ifndef PONDMAP_PLOT_GEOMETRY_H_
#define PONDMAP_PLOT_GEOMETRY_H_

#include <optional>

#include "draw/layout/panel_view.h"
#include "draw/layout/picture_shapes.h"

namespace pondmap::draw {

// The infinite line through `path` where it crosses the plot; none for a
// path without a line or one whose line misses the plot.
std::optional<Segment> pathLineOnPlot(const PanelView& view, const Path& path);

// The radius of the vertices' dots: 3.5, smaller only where two vertices of
// the map would touch on this plot, never under 1.5.
double dotRadiusOf(const PanelView& view);

// The closest pair's vertex, and its foot (the vertex itself when the path
// has no line).
PlanePoint closestVertexAt(const PanelView& view);
PlanePoint closestFootAt(const PanelView& view);

}  // namespace pondmap::draw

#endif  // PONDMAP_PLOT_GEOMETRY_H_
