// One panel's plot laid out in one pass, as plain data: the inset of the
// closest pair where it needs one, every mark of the plot and of the inset,
// and the labels placed clear of those marks. render/panel_drawing.h writes
// it as it stands.
#ifndef PONDMAP_PANEL_LAYOUT_H_
#define PONDMAP_PANEL_LAYOUT_H_

#include <optional>
#include <vector>

#include "draw/layout/panel_inset.h"
#include "draw/layout/panel_view.h"
#include "draw/layout/placed_label.h"
#include "draw/layout/plot_marks.h"

namespace pondmap::draw {

struct PanelLayout {
  std::optional<Inset> inset;
  PlotMarks marks;
  PlotMarks insetMarks;  // through the inset's transform; none without one
  std::vector<PlacedLabel> labels;
};

PanelLayout layOutPanel(const PanelView& view);

// The marks of the plot with its inset, if any: the outline of the area it
// magnifies, or the pointers where there is none.
PlotMarks marksWith(const PanelView& view, const std::optional<Inset>& inset);

}  // namespace pondmap::draw

#endif  // PONDMAP_PANEL_LAYOUT_H_
