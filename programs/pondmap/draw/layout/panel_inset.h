// On a crowded plot, or where its perpendicular is shorter than the ring is
// wide, the closest pair gets an inset: a magnified box of its
// surroundings in the corner of the plot that hides the least, with the
// magnified area outlined where it lies, and the perpendicular at least
// 24 pixels long in it; on a plot too small for that, pointers at the pair.
#ifndef PONDMAP_PANEL_INSET_H_
#define PONDMAP_PANEL_INSET_H_

#include <optional>
#include <vector>

#include "draw/layout/panel_view.h"
#include "draw/layout/picture_shapes.h"

namespace pondmap::draw {

struct Inset {
  Box box;        // the inset, in a corner of the plot
  Panel view;     // its transform: the magnified area onto the box
  Box magnified;  // the magnified area, where it lies on the plot
};

// The inset of the panel's closest pair, when vertices crowd it or its
// perpendicular is short on the plot.
std::optional<Inset> insetFor(const PanelView& view);

// Where the perpendicular is too short to see beyond the ring and no inset
// fits the plot: two pointers on its line, outside the ring, pointing at the
// vertex and the foot from either side, as a drawing marks a gap too small to
// write in. Each runs from its tail to its tip; none where an inset shows
// the pair or the perpendicular is seen.
std::vector<Segment> pointersFor(const PanelView& view, const std::optional<Inset>& inset);

}  // namespace pondmap::draw

#endif  // PONDMAP_PANEL_INSET_H_
