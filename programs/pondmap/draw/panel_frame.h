// The frame of one panel of a picture: its titles, the plot area with its
// grid and tick labels, and the legend of its colour scale. What the map
// itself shows is drawn inside it (panel_drawing.h).
#ifndef PONDMAP_PANEL_FRAME_H_
#define PONDMAP_PANEL_FRAME_H_

#include <string>

#include "draw/drawing_geometry.h"
#include "draw/panel_content.h"
#include "draw/panel_texts.h"
#include "lib/formats/svg_writer.h"

namespace pondmap::draw {

// The distances the colours of vertices span: one panel's, or the whole
// picture's. NaN when nothing was measured.
struct ColourScale {
  double lowest, highest;
  std::string gradientId;  // the gradient that the legend's bar shows
  bool logarithmic;        // by the logarithm of the distance, from `floor` up (0 at the bottom)
  double floor;

  // The colour of a vertex at `distance`: grey for NaN (nothing measured).
  std::string colourOf(double distance) const;
};

// A panel being drawn: where, what, and the writer it goes to.
struct PanelCanvas {
  SvgWriter& svg;
  const Panel& panel;
  const PanelContent& content;
  const ColourScale& scale;
  const PanelTexts& texts;
  ScaleKind scaleKind;
  std::string index;  // the map's index, as text
  bool lines;         // draw the dashed lines through the paths

  // Map units to picture units.
  PlanePoint at(double x, double y) const { return panel.toPicture(x, y); }
  PlanePoint at(const Coordinate& point) const {
    return at(static_cast<double>(point.x), static_cast<double>(point.y));
  }
};

// The panel's box (unpainted: what it spans, for whoever measures it), its
// title (index and file name) and its subtitle.
void drawTitles(const PanelCanvas& canvas);

// The panel's clipping rectangle, and its colour scale's gradient when it
// has a scale of its own.
void drawDefinitions(const PanelCanvas& canvas);

// The plot area's background and border.
void drawPlotArea(const PanelCanvas& canvas);

// Grid lines at every tick, as one path.
void drawGrid(const PanelCanvas& canvas);

// The tick labels below and left of the plot area, no closer than they can
// be read: fewer ticks where more would touch.
void drawTicks(const PanelCanvas& canvas);

// The panel's own colour scale, when it has one.
void drawLegend(const PanelCanvas& canvas);

// A colour scale's gradient, for a legend's bar.
void defineGradient(SvgWriter& svg, const std::string& id);

// A colour scale's caption, bar and numbers, from `left`, `top` on, at
// most `width` wide: one swatch and one number where the scale is a single
// value.
void drawScale(SvgWriter& svg, const ColourScale& scale, const TextLines& caption, PlanePoint topLeft,
               double width);

// The id of the panel's clipping path.
std::string clipId(const PanelCanvas& canvas);

}  // namespace pondmap::draw

#endif  // PONDMAP_PANEL_FRAME_H_
