// The numbers and the distance written inside a plot, placed as plain data
// before any is drawn: the closest pair's distance with its pond and vertex
// first, then every path's number at its start and every pond's inside the
// pond, each where it is clear of the texts already placed and of the lines
// it belongs to, or else left out.
#ifndef PONDMAP_PANEL_LABELS_H_
#define PONDMAP_PANEL_LABELS_H_

#include <optional>
#include <vector>

#include "draw/layout/panel_inset.h"
#include "draw/layout/panel_view.h"
#include "draw/layout/placed_label.h"
#include "draw/layout/plot_marks.h"

namespace pondmap::draw {

// The labels of the panel's plot, clear of its inset, if any, and of every
// one of its marks (the inset's outline of the area it magnifies, or the
// pointers at the pair, among them).
std::vector<PlacedLabel> placeLabels(const PanelView& view, const std::optional<Inset>& inset,
                                     const PlotMarks& marks);

}  // namespace pondmap::draw

#endif  // PONDMAP_PANEL_LABELS_H_
