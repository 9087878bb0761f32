/*
 * Writes one laid-out panel as an SVG group, taking every position from the layout it is given.
 * SVG paints elements in document order, so the order of calls in drawPanel is the stacking order.
 * The labels go out in two passes, split by whether they name the closest pair, with the pair's
 * marks in between.
 */
#include "draw/render/panel_drawing.h"

#include <string>
#include <vector>

#include "draw/draw_style.h"
#include "draw/layout/panel_layout.h"
#include "draw/render/label_render.h"
#include "draw/render/mark_render.h"

namespace pondmap::draw {

namespace {

bool namesThePair(const PlacedLabel& label) {
  return label.kind == LabelKind::kDistance || label.kind == LabelKind::kPair;
}

std::vector<PlacedLabel> labelsWhere(const std::vector<PlacedLabel>& labels, bool pair) {
  std::vector<PlacedLabel> chosen;
  for (const PlacedLabel& label : labels) {
    // Keeps order; as `pair` is compared for equality, the calls with false and true together
    // write each label exactly once.
    if (namesThePair(label) == pair) chosen.push_back(label);
  }
  return chosen;
}

// Marks clipped to the plot, in a group of their own.
void renderClipped(SvgWriter& svg, const PanelView& view, const std::vector<Mark>& marks) {
  svg.open("g", {{"clip-path", joined({"url(#", clipId(view), ")"})}});
  renderMarks(svg, marks);
  svg.close();
}

void renderBox(SvgWriter& svg, const Box& box, const char* fill, double strokeWidth) {
  svg.element("rect", {{"x", svgNumber(box.left)},
                       {"y", svgNumber(box.top)},
                       {"width", svgNumber(box.right - box.left)},
                       {"height", svgNumber(box.bottom - box.top)},
                       {"fill", fill},
                       {"stroke", kClosestColour},
                       {"stroke-width", svgNumber(strokeWidth)}});
}

// The inset's own marks, through its magnifying transform, clipped to its
// box; the area it magnifies outlined on the plot.
void renderInset(SvgWriter& svg, const PanelView& view, const Inset& inset, const PlotMarks& marks) {
  // The id carries the panel's index, for example "inset-2", because ids are shared by the whole
  // document and each panel may have an inset.
  const std::string clip = joined({"inset-", view.index});
  svg.open("defs");
  svg.open("clipPath", {{"id", clip}});
  svg.element("rect", {{"x", svgNumber(inset.box.left)},
                       {"y", svgNumber(inset.box.top)},
                       {"width", svgNumber(inset.box.right - inset.box.left)},
                       {"height", svgNumber(inset.box.bottom - inset.box.top)}});
  svg.close();
  svg.close();
  // Drawn before the filled box, so the box hides the outline wherever the two overlap.
  renderBox(svg, inset.magnified, "none", kMagnifiedOutlineWidth);
  renderBox(svg, inset.box, kPlotColour, kInsetBorderWidth);
  svg.open("g", {{"class", "inset"}, {"clip-path", joined({"url(#", clip, ")"})}});
  renderMarks(svg, marks.under);
  renderMarks(svg, marks.pair);
  svg.close();
  // The border again, unfilled: a stroke is centred on the edge, so its inner half lies within the
  // clip, where the marks may have painted over it.
  renderBox(svg, inset.box, "none", kInsetBorderWidth);
}

}  // namespace

void drawPanel(SvgWriter& svg, const PanelView& view, const PanelLayout& laid) {
  svg.open("g", {{"id", joined({"map-", view.index})}});
  drawTitles(svg, view);
  drawDefinitions(svg, view);
  drawPlotArea(svg, view);
  svg.open("g", {{"clip-path", joined({"url(#", clipId(view), ")"})}});
  drawGrid(svg, view);
  renderMarks(svg, laid.marks.under);
  svg.close();
  // Outside the clipped group, so the clip never cuts a label.
  renderLabels(svg, labelsWhere(laid.labels, false));
  // The closest pair last, above everything but its inset.
  renderClipped(svg, view, laid.marks.pair);
  if (!laid.marks.pointers.empty()) renderClipped(svg, view, laid.marks.pointers);
  renderLabels(svg, labelsWhere(laid.labels, true));
  // After both passes of labels, so the inset's filled box covers whatever lies beneath it.
  if (laid.inset) renderInset(svg, view, *laid.inset, laid.insetMarks);
  drawTicks(svg, view);
  drawLegend(svg, view);
  svg.close();
}

}  // namespace pondmap::draw
