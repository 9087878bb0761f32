#include "panel_labels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "draw_style.h"
#include "panel_marks.h"
#include "text_metrics.h"

namespace {

// Room between a label and what it labels.
constexpr double kLabelGap = 4;
// How near a vertex's centre may come to a label before its dot touches it.
constexpr double kDotReach = 3.5;

Box plotBox(const Panel& panel) {
  return {panel.plotLeft + 2, panel.plotTop + 2, panel.plotLeft + panel.plotSize - 2,
          panel.plotTop + panel.plotSize - 2};
}

double labelHeight(double fontSize) { return fontSize * (kTextAscent + kTextDescent); }

// The lines that no label may cross: the closest pair's perpendicular and
// the line of its path.
std::vector<Segment> closestLines(const PanelCanvas& canvas) {
  const PanelContent& content = canvas.content;
  if (!content.hasClosest) return {};
  std::vector<Segment> lines = {{closestVertexAt(canvas), closestFootAt(canvas)}};
  const Path& path = content.input->map.paths[content.closest.measured.pair.path];
  if (const std::optional<Segment> line = pathLineOnPlot(canvas, path)) lines.push_back(*line);
  return lines;
}

struct Direction {
  double dx, dy;
};

// Eight directions round a point, starting from (dx, dy) and alternating
// either side of it.
std::vector<Direction> directionsFrom(Direction first) {
  const double start = std::atan2(first.dy, first.dx);
  std::vector<Direction> directions;
  for (const int step : {0, 1, -1, 2, -2, 3, -3, 4}) {
    const double angle = start + step * M_PI / 4;
    directions.push_back({std::cos(angle), std::sin(angle)});
  }
  return directions;
}

// The marks a label may lie across, in picture units, worked out once for
// all the labels of a plot.
struct Marks {
  std::vector<Segment> paths, outlines;
  std::vector<PlanePoint> dots;
};

Marks marksOf(const PanelCanvas& canvas) {
  Marks marks;
  const Map& map = canvas.content.input->map;
  for (const Path& path : map.paths) marks.paths.push_back({canvas.at(path.start), canvas.at(path.end)});
  for (const Pond& pond : map.ponds) {
    for (size_t i = 0; i < pond.vertices.size(); ++i) {
      marks.dots.push_back(canvas.at(pond.vertices[i]));
      if (pond.vertices.size() > 1)
        marks.outlines.push_back(
            {marks.dots.back(), canvas.at(pond.vertices[(i + 1) % pond.vertices.size()])});
    }
  }
  return marks;
}

// Whether `line` passes through `box`: most segments of a plot lie well
// away from a label, which their bounds tell at once.
bool across(const Box& box, const Segment& line) {
  if (std::max(line.from.x, line.to.x) < box.left || std::min(line.from.x, line.to.x) > box.right ||
      std::max(line.from.y, line.to.y) < box.top || std::min(line.from.y, line.to.y) > box.bottom)
    return false;
  return crosses(box, line.from, line.to);
}

// How much of the drawing a label at `box` would hide: the marks it lies
// across, the pair's own lines most, then paths, pond outlines and vertex
// dots (the dashed lines through the paths count nothing: they may be
// crossed).
double hiddenBy(const Marks& marks, const Box& box, const std::vector<Segment>& pairLines) {
  double hidden = 0;
  for (const Segment& line : pairLines) hidden += across(box, line) ? 100 : 0;
  for (const Segment& path : marks.paths) hidden += across(box, path) ? 10 : 0;
  for (const Segment& edge : marks.outlines) hidden += across(box, edge) ? 4 : 0;
  const Box reach{box.left - kDotReach, box.top - kDotReach, box.right + kDotReach, box.bottom + kDotReach};
  for (const PlanePoint& at : marks.dots)
    hidden += at.x > reach.left && at.x < reach.right && at.y > reach.top && at.y < reach.bottom ? 4 : 0;
  return hidden;
}

// The closest pair's distance over "pond P, vertex V", beside its vertex:
// of the places round it (the side away from the foot first, then further
// out), the nearest that hides the least of the drawing.
void placeClosest(const PanelCanvas& canvas, const Marks& marks, LabelSpace& space,
                  std::vector<PlacedLabel>& labels) {
  const PanelContent& content = canvas.content;
  if (!content.hasClosest) return;
  const PairIndex& pair = content.closest.measured.pair;
  const std::string distance = realText(content.closest.measured.distance);
  const std::string which =
      joined({"pond ", std::to_string(pair.pond), ", vertex ", std::to_string(pair.vertex)});
  const double width = std::max(textWidth(distance, kSubtitleFontSize), textWidth(which, kTickFontSize));
  const double height = (kSubtitleFontSize + kTickFontSize) * kLineSpacing;
  const PlanePoint v = closestVertexAt(canvas), foot = closestFootAt(canvas);
  const double away = std::hypot(v.x - foot.x, v.y - foot.y);
  const Direction first =
      away > 0 ? Direction{(v.x - foot.x) / away, (v.y - foot.y) / away} : Direction{1, -1};
  const std::vector<Segment> lines = closestLines(canvas);
  std::optional<Box> best;
  double least = std::numeric_limits<double>::infinity();
  double order = 0;  // a place further down the list wins only by hiding less
  for (const double gap : {kRingRadius + kLabelGap, kRingRadius + 4 * kLabelGap, kRingRadius + 10 * kLabelGap,
                           kRingRadius + 20 * kLabelGap}) {
    for (const Direction& d : directionsFrom(first)) {
      order += 0.01;
      const Box box = boxBeside(v, d.dx, d.dy, gap, width, height);
      if (!space.fits(box)) continue;
      const double cost = hiddenBy(marks, box, lines) + order;
      if (cost < least) least = cost, best = box;
    }
  }
  if (!best) return;
  space.take(*best);
  const double split = best->top + kSubtitleFontSize * kLineSpacing;
  labels.push_back(
      {LabelKind::kDistance, distance, {best->left, best->top, best->right, split}, kSubtitleFontSize});
  labels.push_back({LabelKind::kPair, which, {best->left, split, best->right, best->bottom}, kTickFontSize});
}

// A path's number beside its start, on either side of its line.
void placePath(const PanelCanvas& canvas, const Marks& marks, size_t index,
               const std::vector<Segment>& pairLines, LabelSpace& space, std::vector<PlacedLabel>& labels) {
  const Path& path = canvas.content.input->map.paths[index];
  const std::string text = std::to_string(index);
  const double width = textWidth(text, kLabelFontSize), height = labelHeight(kLabelFontSize);
  const PlanePoint a = canvas.at(path.start), b = canvas.at(path.end);
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  std::vector<Segment> avoid = pairLines;
  std::vector<Box> candidates;
  const std::optional<Segment> line = pathLineOnPlot(canvas, path);
  if (length == 0 || !line) {
    for (const Direction& d : directionsFrom({1, -1}))
      candidates.push_back(boxBeside(a, d.dx, d.dy, 8, width, height));
  } else {
    avoid.push_back(*line);
    const Direction u{(b.x - a.x) / length, (b.y - a.y) / length};
    for (const double side : {1.0, -1.0}) {
      for (const double shift : {0.0, -1.0, 1.0}) {
        const PlanePoint at{a.x + u.dx * shift * width, a.y + u.dy * shift * width};
        candidates.push_back(boxBeside(at, -u.dy * side, u.dx * side, kLabelGap, width, height));
      }
    }
  }
  // The first place that hides the least of the drawing.
  std::optional<Box> best;
  double least = std::numeric_limits<double>::infinity();
  for (const Box& box : candidates) {
    if (!space.fits(box, avoid)) continue;
    const double hidden = hiddenBy(marks, box, {});
    if (hidden < least) least = hidden, best = box;
    if (hidden == 0) break;
  }
  if (!best) return;
  space.take(*best);
  labels.push_back({LabelKind::kPath, text, *best, kLabelFontSize});
}

// A pond's number at a point inside it, where the whole number fits inside.
void placePond(const PanelCanvas& canvas, size_t index, LabelSpace& space, std::vector<PlacedLabel>& labels) {
  const Pond& pond = canvas.content.input->map.ponds[index];
  if (pond.vertices.size() < 3) return;
  std::vector<PlanePoint> outline;
  outline.reserve(pond.vertices.size());
  for (const Coordinate& vertex : pond.vertices) outline.push_back(canvas.at(vertex));
  const std::optional<PlanePoint> inside = pointInside(outline);
  if (!inside) return;
  const std::string text = std::to_string(index);
  const Box box = boxAround(*inside, textWidth(text, kLabelFontSize), labelHeight(kLabelFontSize));
  if (!boxInside(box, outline) || !space.fits(box)) return;
  space.take(box);
  labels.push_back({LabelKind::kPond, text, box, kLabelFontSize});
}

// The closest pair's path and pond first, then the others in order.
void placeNumbers(const PanelCanvas& canvas, const Marks& marks, LabelSpace& space,
                  std::vector<PlacedLabel>& labels) {
  const Map& map = canvas.content.input->map;
  const bool marked = canvas.content.hasClosest;
  const PairIndex& pair = canvas.content.closest.measured.pair;
  const std::vector<Segment> pairLines = closestLines(canvas);
  if (marked) placePath(canvas, marks, pair.path, pairLines, space, labels);
  if (marked) placePond(canvas, pair.pond, space, labels);
  for (size_t i = 0; i < map.paths.size(); ++i) {
    if (!marked || i != pair.path) placePath(canvas, marks, i, pairLines, space, labels);
  }
  for (size_t i = 0; i < map.ponds.size(); ++i) {
    if (!marked || i != pair.pond) placePond(canvas, i, space, labels);
  }
}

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
  return kPathColour;
}

}  // namespace

void drawLabels(const PanelCanvas& canvas, const std::vector<PlacedLabel>& labels) {
  for (const PlacedLabel& label : labels) {
    const bool bold = label.kind != LabelKind::kPond && label.kind != LabelKind::kPair;
    canvas.svg.textElement("text",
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
  }
}

std::vector<PlacedLabel> placeLabels(const PanelCanvas& canvas, const std::optional<Box>& keepClear) {
  LabelSpace space(plotBox(canvas.panel));
  if (keepClear) space.take(*keepClear);
  std::vector<PlacedLabel> labels;
  const Marks marks = marksOf(canvas);
  placeClosest(canvas, marks, space, labels);
  placeNumbers(canvas, marks, space, labels);
  return labels;
}
