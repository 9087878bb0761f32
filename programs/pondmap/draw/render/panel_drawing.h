// One panel of a picture, laid out first and then written: the inset of the
// closest pair where it needs one (layout/panel_inset.h), the plot's marks
// (layout/plot_marks.h) and the labels placed clear of them
// (layout/panel_labels.h); then the frame (panel_frame.h), the marks, the
// labels and the inset, in the order they stack.
#ifndef PONDMAP_PANEL_DRAWING_H_
#define PONDMAP_PANEL_DRAWING_H_

#include "draw/render/panel_frame.h"

namespace pondmap::draw {

// Draw the panel as one group, with the id "map-INDEX".
void drawPanel(SvgWriter& svg, const PanelView& view);

}  // namespace pondmap::draw

#endif  // PONDMAP_PANEL_DRAWING_H_
