#include "draw/layout/panel_layout.h"

#include "draw/layout/panel_labels.h"

namespace pondmap::draw {

PlotMarks marksWith(const PanelView& view, const std::optional<Inset>& inset) {
  return marksOf(view, pointersFor(view, inset), inset ? std::optional<Box>(inset->magnified) : std::nullopt);
}

PanelLayout layOutPanel(const PanelView& view) {
  PanelLayout laid{insetFor(view), {}, {}, {}};
  laid.marks = marksWith(view, laid.inset);
  laid.labels = placeLabels(view, laid.inset, laid.marks);
  if (laid.inset) {
    const PanelView magnified{laid.inset->view, view.content, view.scale, view.texts,
                              view.scaleKind,   view.index,   view.lines};
    // Neither pointers nor an outline inside the inset: it is what they point at.
    laid.insetMarks = marksOf(magnified, {}, std::nullopt);
  }
  return laid;
}

}  // namespace pondmap::draw
