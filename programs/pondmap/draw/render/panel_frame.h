// The frame of one panel of a picture: its titles, the plot area with its
// grid and tick labels, and the legend of its colour scale. What the map
// itself shows is drawn inside it (panel_drawing.h).
#ifndef PONDMAP_PANEL_FRAME_H_
#define PONDMAP_PANEL_FRAME_H_

#include <string>

#include "draw/layout/panel_texts.h"
#include "draw/layout/panel_view.h"
#include "lib/formats/svg_writer.h"

namespace pondmap::draw {

// The panel's box (unpainted: what it spans, for whoever measures it), its
// title (index and file name) and its subtitle.
void drawTitles(SvgWriter& svg, const PanelView& view);

// The panel's clipping rectangle, and its colour scale's gradient when it
// has a scale of its own.
void drawDefinitions(SvgWriter& svg, const PanelView& view);

// The plot area's background and border.
void drawPlotArea(SvgWriter& svg, const PanelView& view);

// Grid lines at every tick, as one path.
void drawGrid(SvgWriter& svg, const PanelView& view);

// The tick labels below and left of the plot area, no closer than they can
// be read: fewer ticks where more would touch.
void drawTicks(SvgWriter& svg, const PanelView& view);

// The panel's own colour scale, when it has one.
void drawLegend(SvgWriter& svg, const PanelView& view);

// A colour scale's gradient, for a legend's bar.
void defineGradient(SvgWriter& svg, const std::string& id);

// A colour scale's caption, bar and numbers, from `left`, `top` on, at
// most `width` wide: one swatch and one number where the scale is a single
// value.
void drawScale(SvgWriter& svg, const ColourScale& scale, const TextLines& caption, PlanePoint topLeft,
               double width);

// The id of the panel's clipping path.
std::string clipId(const PanelView& view);

}  // namespace pondmap::draw

#endif  // PONDMAP_PANEL_FRAME_H_
