/*
 * Draws one panel by calling the frame, marks, labels and inset functions in a fixed order. SVG
 * paints later elements over earlier ones, so that order is the stacking order. Labels are placed
 * in one pass but drawn in two, so that the closest pair's marks come between them.
 */
#include "draw/panel_drawing.h"

#include "draw/panel_inset.h"
#include "draw/panel_labels.h"
#include "draw/panel_marks.h"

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

// The group refers to the clipping path by id, so the panel's definitions must use the same
// clipId.
void drawClipped(const PanelCanvas& canvas, void (*draw)(const PanelCanvas&)) {
  canvas.svg.open("g", {{"clip-path", joined({"url(#", clipId(canvas), ")"})}});
  draw(canvas);
  canvas.svg.close();
}

// From the bottom up: vertices come last so that pond fills and path lines do not cover their
// dots.
void drawMarks(const PanelCanvas& canvas) {
  drawGrid(canvas);
  if (canvas.lines) drawLines(canvas);
  drawPonds(canvas);
  drawPaths(canvas);
  drawVertices(canvas);
}

}  // namespace

void drawPanel(const PanelCanvas& canvas) {
  SvgWriter& svg = canvas.svg;
  svg.open("g", {{"id", joined({"map-", canvas.index})}});
  drawTitles(canvas);
  drawDefinitions(canvas);
  drawPlotArea(canvas);
  drawClipped(canvas, drawMarks);
  // The inset is settled before the labels, since their placement takes it into account.
  const std::optional<Inset> inset = insetFor(canvas);
  const std::vector<PlacedLabel> labels = placeLabels(canvas, inset);
  drawLabels(canvas, labelsWhere(labels, false));
  // The closest pair last, above everything but its inset.
  drawClipped(canvas, drawClosest);
  const std::vector<Segment> pointers = pointersFor(canvas, inset);
  // Without pointers, no empty group is written.
  if (!pointers.empty()) {
    svg.open("g", {{"clip-path", joined({"url(#", clipId(canvas), ")"})}});
    drawPointers(canvas, pointers);
    svg.close();
  }
  drawLabels(canvas, labelsWhere(labels, true));
  if (inset) drawInset(canvas, *inset);
  drawTicks(canvas);
  drawLegend(canvas);
  svg.close();
}

}  // namespace pondmap::draw
