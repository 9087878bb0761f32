#include "draw/render/panel_drawing.h"

#include <string>
#include <vector>

#include "draw/draw_style.h"
#include "draw/layout/panel_inset.h"
#include "draw/layout/panel_labels.h"
#include "draw/layout/plot_marks.h"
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
void renderInset(SvgWriter& svg, const PanelView& view, const Inset& inset) {
  const std::string clip = joined({"inset-", view.index});
  svg.open("defs");
  svg.open("clipPath", {{"id", clip}});
  svg.element("rect", {{"x", svgNumber(inset.box.left)},
                       {"y", svgNumber(inset.box.top)},
                       {"width", svgNumber(inset.box.right - inset.box.left)},
                       {"height", svgNumber(inset.box.bottom - inset.box.top)}});
  svg.close();
  svg.close();
  constexpr double kInsetBorderWidth = 1.5;
  renderBox(svg, inset.magnified, "none", kMagnifiedOutlineWidth);
  renderBox(svg, inset.box, kPlotColour, kInsetBorderWidth);
  svg.open("g", {{"class", "inset"}, {"clip-path", joined({"url(#", clip, ")"})}});
  const PanelView magnified{inset.view,     view.content, view.scale, view.texts,
                            view.scaleKind, view.index,   view.lines};
  const PlotMarks marks = marksOf(magnified, std::nullopt);
  renderMarks(svg, marks.under);
  renderMarks(svg, marks.pair);
  svg.close();
  renderBox(svg, inset.box, "none", kInsetBorderWidth);
}

}  // namespace

void drawPanel(SvgWriter& svg, const PanelView& view) {
  svg.open("g", {{"id", joined({"map-", view.index})}});
  drawTitles(svg, view);
  drawDefinitions(svg, view);
  drawPlotArea(svg, view);
  // Laid out first: the inset, the marks, the labels clear of the marks.
  const std::optional<Inset> inset = insetFor(view);
  const PlotMarks marks = marksOf(view, inset);
  const std::vector<PlacedLabel> labels = placeLabels(view, inset, marks);
  svg.open("g", {{"clip-path", joined({"url(#", clipId(view), ")"})}});
  drawGrid(svg, view);
  renderMarks(svg, marks.under);
  svg.close();
  renderLabels(svg, labelsWhere(labels, false));
  // The closest pair last, above everything but its inset.
  renderClipped(svg, view, marks.pair);
  if (!marks.pointers.empty()) renderClipped(svg, view, marks.pointers);
  renderLabels(svg, labelsWhere(labels, true));
  if (inset) renderInset(svg, view, *inset);
  drawTicks(svg, view);
  drawLegend(svg, view);
  svg.close();
}

}  // namespace pondmap::draw
