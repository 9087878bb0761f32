/*
 * Writes labels that already have their places, in the order given, each as an optional leader
 * followed by its text. A label with a pin has its text, but not its leader, wrapped in a group
 * that carries the pin's position.
 */
#include "draw/render/label_render.h"

#include "draw/draw_style.h"
#include "draw/layout/text_metrics.h"

namespace pondmap::draw {

namespace {

const char* colourOf(LabelKind kind) {
  switch (kind) {
    case LabelKind::kDistance:
    case LabelKind::kPair:
      return kClosestColour;
    case LabelKind::kPath:
      return kPathColour;
    case LabelKind::kPond:
      return kPondNumberColour;
  }
  // Each kind listed above has returned; any other value still gets a colour here instead of
  // running off the end of the function.
  return kPathColour;
}

}  // namespace

void renderLabels(SvgWriter& svg, const std::vector<PlacedLabel>& labels) {
  for (const PlacedLabel& label : labels) {
    // The leader goes first, so that the text and its halo paint over the end that meets them.
    if (label.leader) {
      svg.element("line", {{"x1", svgNumber(label.leader->from.x)},
                           {"y1", svgNumber(label.leader->from.y)},
                           {"x2", svgNumber(label.leader->to.x)},
                           {"y2", svgNumber(label.leader->to.y)},
                           {"class", "leader"},
                           {"stroke", colourOf(label.kind)},
                           {"stroke-width", "0.8"}});
    }
    // A zoomable view keeps a pinned text at its pin rather than its anchor.
    if (label.pin)
      svg.open("g", {{"data-pin", joined({svgNumber(label.pin->x), " ", svgNumber(label.pin->y)})}});
    const bool bold = label.kind != LabelKind::kPond && label.kind != LabelKind::kPair;
    // SVG places text by its baseline, hence the ascent added to the box's top. The stroke of 3 is
    // painted before the fill and shows 1.5 around the letters; in the default order it would
    // cover part of them.
    svg.textElement("text",
                    {{"x", svgNumber(label.box.left)},
                     {"y", svgNumber(label.box.top + label.fontSize * kTextAscent)},
                     {"font-size", svgNumber(label.fontSize)},
                     {"font-weight", bold ? "bold" : "normal"},
                     {"font-style", label.kind == LabelKind::kPond ? "italic" : "normal"},
                     {"fill", colourOf(label.kind)},
                     {"stroke", kBackgroundColour},
                     {"stroke-width", "3"},
                     {"stroke-linejoin", "round"},
                     {"paint-order", "stroke"}},
                    label.text);
    if (label.pin) svg.close();
  }
}

}  // namespace pondmap::draw
