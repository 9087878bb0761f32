// One panel of a picture, as it was laid out (layout/panel_layout.h: the
// inset, the marks, the labels clear of them), written: the frame
// (panel_frame.h), the marks, the labels and the inset, in the order they
// stack.
#ifndef PONDMAP_PANEL_DRAWING_H_
#define PONDMAP_PANEL_DRAWING_H_

#include "draw/layout/panel_layout.h"
#include "draw/render/panel_frame.h"

namespace pondmap::draw {

// Draw the panel as one group, with the id "map-INDEX".
void drawPanel(SvgWriter& svg, const PanelView& view, const PanelLayout& laid);

}  // namespace pondmap::draw

#endif  // PONDMAP_PANEL_DRAWING_H_
