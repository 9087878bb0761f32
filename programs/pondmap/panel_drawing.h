// One panel of a picture: the frame (panel_frame.h) and, clipped to its plot
// area, what ponddist measures on the map: the infinite lines through the
// paths, the ponds, the paths, the vertices coloured by distance, and the
// closest pair with its perpendicular and its distance.
#ifndef PONDMAP_PANEL_DRAWING_H_
#define PONDMAP_PANEL_DRAWING_H_

#include <cstddef>

#include "drawing_geometry.h"
#include "panel_content.h"
#include "svg_writer.h"

// Draw the panel of the map with index `index` into `svg`, as one group.
void drawPanel(SvgWriter& svg, const Panel& panel, const PanelContent& content, size_t index);

#endif  // PONDMAP_PANEL_DRAWING_H_
