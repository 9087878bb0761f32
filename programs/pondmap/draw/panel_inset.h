// On a crowded plot, or where its perpendicular is shorter than the ring is
// wide, the closest pair gets an inset: a magnified box of its
// surroundings in the corner of the plot that hides the least, with the
// magnified area outlined where it lies, and the perpendicular at least
// 24 pixels long in it.
#ifndef PONDMAP_PANEL_INSET_H_
#define PONDMAP_PANEL_INSET_H_

#include <optional>

#include "label_placement.h"
#include "panel_frame.h"

struct Inset {
  Box box;        // the inset, in a corner of the plot
  Panel view;     // its transform: the magnified area onto the box
  Box magnified;  // the magnified area, where it lies on the plot
};

// The inset of the panel's closest pair, when vertices crowd it or its
// perpendicular is short on the plot.
std::optional<Inset> insetFor(const PanelCanvas& canvas);

void drawInset(const PanelCanvas& canvas, const Inset& inset);

#endif  // PONDMAP_PANEL_INSET_H_
