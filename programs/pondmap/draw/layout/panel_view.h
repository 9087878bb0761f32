// One panel as the layout sees it: its place and transform, the map's
// content, its texts and colour scale. Everything a panel shows is worked
// out from this; the SVG writer sees it only when the panel is rendered.
#ifndef PONDMAP_PANEL_VIEW_H_
#define PONDMAP_PANEL_VIEW_H_

#include <string>

#include "draw/layout/drawing_geometry.h"
#include "draw/layout/panel_content.h"
#include "draw/layout/panel_texts.h"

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

// A panel laid out: where it stands, what it shows, and how.
struct PanelView {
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

}  // namespace pondmap::draw

#endif  // PONDMAP_PANEL_VIEW_H_
