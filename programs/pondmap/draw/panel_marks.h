// The marks of one plot: what ponddist measures on a map, drawn through a
// panel's transform (the panel's own, or an inset's that magnifies part of
// it). Marks outside the transform's extent are left out.
#ifndef PONDMAP_PANEL_MARKS_H_
#define PONDMAP_PANEL_MARKS_H_

#include <optional>

#include "draw/label_placement.h"
#include "draw/panel_frame.h"

namespace pondmap::draw {

// The infinite line through `path` where it crosses the plot, in picture
// units; none for a path without a line or one whose line misses the plot.
std::optional<Segment> pathLineOnPlot(const PanelCanvas& canvas, const Path& path);

// The infinite line through each path: ponddist measures to the line, not
// to the segment.
void drawLines(const PanelCanvas& canvas);

// Each pond as the outline through its vertices, lightly filled.
void drawPonds(const PanelCanvas& canvas);

// Each path as an arrow from its start to its end; a path of length zero
// as a crossed ring at its point.
void drawPaths(const PanelCanvas& canvas);

// The radius of the vertices' dots: 3.5, smaller only where two vertices of
// the map would touch on this plot, never under 1.5.
double dotRadiusOf(const PanelCanvas& canvas);

// Each vertex, coloured by its smallest distance.
void drawVertices(const PanelCanvas& canvas);

// The closest pair, above everything else: its ringed vertex and, where
// its path has a line, its perpendicular, with the line drawn solid out to
// the foot beyond the segment; each on a halo of the background.
void drawClosest(const PanelCanvas& canvas);

// The picture position of the closest pair's vertex, and of its foot (the
// vertex itself when the path has no line).
PlanePoint closestVertexAt(const PanelCanvas& canvas);
PlanePoint closestFootAt(const PanelCanvas& canvas);

}  // namespace pondmap::draw

#endif  // PONDMAP_PANEL_MARKS_H_
