// One panel of a picture: the frame (panel_frame.h) and, clipped to its plot
// area, what ponddist measures on the map (panel_marks.h), its numbers and
// distance (panel_labels.h), and on a crowded plot an inset of the closest
// pair (panel_inset.h).
#ifndef PONDMAP_PANEL_DRAWING_H_
#define PONDMAP_PANEL_DRAWING_H_

#include "draw/panel_frame.h"

namespace pondmap::draw {

// Draw the panel as one group, with the id "map-INDEX".
void drawPanel(const PanelCanvas& canvas);

}  // namespace pondmap::draw

#endif  // PONDMAP_PANEL_DRAWING_H_
