// The frame of one panel of a picture: its titles, the plot area with its
// grid and tick labels, and the legend of its colour scale. What the map
// itself shows is drawn inside it (panel_drawing.h).
#ifndef PONDMAP_PANEL_FRAME_H_
#define PONDMAP_PANEL_FRAME_H_

#include <string>

#include "drawing_geometry.h"
#include "panel_content.h"
#include "svg_writer.h"

// A panel being drawn: where, what, and the writer it goes to.
struct PanelCanvas {
  SvgWriter& svg;
  const Panel& panel;
  const PanelContent& content;
  std::string index;  // the map's index, as text

  // Map units to picture units.
  PicturePoint at(double x, double y) const { return panel.toPicture(x, y); }
  PicturePoint at(const Coordinate& point) const {
    return at(static_cast<double>(point.x), static_cast<double>(point.y));
  }
};

// The title (index and file name) and the subtitle (the smallest distance
// and its pair, or why there is none).
void drawTitles(const PanelCanvas& canvas);

// The panel's clipping rectangle and its colour scale's gradient.
void drawDefinitions(const PanelCanvas& canvas);

// The plot area's background and border.
void drawPlotArea(const PanelCanvas& canvas);

// Grid lines at every tick, as one path.
void drawGrid(const PanelCanvas& canvas);

// The tick labels below and left of the plot area.
void drawTicks(const PanelCanvas& canvas);

// The colour scale of the vertices, with its lowest and highest distance.
void drawLegend(const PanelCanvas& canvas);

// The id of the panel's clipping path and of its gradient.
std::string clipId(const PanelCanvas& canvas);
std::string scaleId(const PanelCanvas& canvas);

#endif  // PONDMAP_PANEL_FRAME_H_
