// Where the marks of a panel's plot lie, for its labels to keep clear of:
// every path with its arrowhead, pond outline, vertex dot and the closest
// pair (its ring, perpendicular and path line, the outline of the area an
// inset magnifies or the pointers at it) as solid marks; the dashed lines through the paths
// apart, since a label may cross those when nothing else is free.
#ifndef PONDMAP_PLOT_MARKS_H_
#define PONDMAP_PLOT_MARKS_H_

#include <optional>

#include "draw/mark_raster.h"
#include "draw/panel_frame.h"
#include "draw/panel_inset.h"

namespace pondmap::draw {

// With the panel's inset, if any: the outline of the area it magnifies, or
// else the pointers at a pair too short to see.
MarkRaster marksOnPlot(const PanelCanvas& canvas, const std::optional<Inset>& inset);

}  // namespace pondmap::draw

#endif  // PONDMAP_PLOT_MARKS_H_
