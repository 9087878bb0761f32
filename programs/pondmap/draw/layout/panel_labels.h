// The numbers and the distance written inside a plot, placed as plain data
// before any is drawn: the closest pair's distance with its pond and vertex
// first, then every path's number at its start and every pond's inside the
// pond, each where it is clear of the texts already placed and of the lines
// it belongs to, or else left out.
#ifndef PONDMAP_PANEL_LABELS_H_
#define PONDMAP_PANEL_LABELS_H_

#include <optional>
#include <string>
#include <vector>

#include "draw/layout/panel_inset.h"
#include "draw/layout/panel_view.h"
#include "draw/layout/picture_shapes.h"
#include "draw/layout/plot_marks.h"

namespace pondmap::draw {

enum class LabelKind { kDistance, kPair, kPath, kPond };

struct PlacedLabel {
  LabelKind kind;
  std::string text;
  Box box;  // where its text goes: the left end of its baseline lies in it
  double fontSize;
  std::optional<Segment> leader;  // a line to what it names, where it lies away from it
  // Where a label on a leader holds on when a view zooms while its text
  // keeps its size: the leader's end (both texts of the pair's label).
  std::optional<PlanePoint> pin;
};

// The labels of the panel's plot, clear of its inset, if any, and of every
// one of its marks (the inset's outline of the area it magnifies, or the
// pointers at the pair, among them).
std::vector<PlacedLabel> placeLabels(const PanelView& view, const std::optional<Inset>& inset,
                                     const PlotMarks& marks);

}  // namespace pondmap::draw

#endif  // PONDMAP_PANEL_LABELS_H_
