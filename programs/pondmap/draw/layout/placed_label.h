// A label of a plot as plain data: what it names, its text, and where it
// was placed; panel_labels.h places them, render/label_render.h writes them.
#ifndef PONDMAP_PLACED_LABEL_H_
#define PONDMAP_PLACED_LABEL_H_

#include <optional>
#include <string>

#include "draw/layout/picture_shapes.h"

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

}  // namespace pondmap::draw

#endif  // PONDMAP_PLACED_LABEL_H_
