#include "draw/layout/panel_labels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "draw/draw_style.h"
#include "draw/layout/label_room.h"
#include "draw/layout/plot_geometry.h"
#include "draw/layout/text_metrics.h"
#include "lib/numbertext.h"

namespace pondmap::draw {

namespace {

// Room between a label and what it labels.
constexpr double kLabelGap = 4;
// How far from its start a path's number may go (with a leader), and the
// pair's label from its ring.
constexpr double kNumberReach = 48;
constexpr double kPairReach = 400;
// How far from a pond's middle its number is sought inside it.
constexpr double kPondReach = 96;

Box plotBox(const Panel& panel) {
  return {panel.plotLeft + 2, panel.plotTop + 2, panel.plotLeft + panel.plotSize - 2,
          panel.plotTop + panel.plotSize - 2};
}

double labelHeight(double fontSize) { return fontSize * (kTextAscent + kTextDescent); }

std::optional<PlanePoint> pinOf(const std::optional<Segment>& leader) {
  return leader ? std::optional<PlanePoint>(leader->to) : std::nullopt;
}

struct LabelPlace {
  Box box;
  std::optional<Segment> leader;
};

// A place for the pair's texts, `width` by `height`, beside its ring: the
// side away from the foot first, then round it; where marks fill its
// surroundings, further out with a leader to the ring.
std::optional<LabelPlace> pairPlace(const PanelView& view, const LabelRoom& room, double width,
                                    double height) {
  const PlanePoint v = closestVertexAt(view), foot = closestFootAt(view);
  const double away = std::hypot(v.x - foot.x, v.y - foot.y);
  const Anchor anchor{v, kRingRadius + kRingWidth,
                      away > 0 ? Direction{(v.x - foot.x) / away, (v.y - foot.y) / away} : Direction{1, -1}};
  std::vector<Box> near;
  for (const double gap : {kRingRadius + kLabelGap, kRingRadius + 4 * kLabelGap}) {
    for (const Direction& d : directionsFrom(anchor.first))
      near.push_back(boxBeside(v, d.dx, d.dy, gap, width, height));
  }
  if (const std::optional<Box> box = room.firstClear(near, {})) return LabelPlace{*box, std::nullopt};
  const std::optional<FarPlace> far =
      room.placeFar(anchor, width, height, kRingRadius + kLabelGap, kPairReach, {});
  if (!far) return std::nullopt;
  // As near as the usual places, it needs no leader.
  const Box& box = far->box;
  const PlanePoint edge = box.nearestTo(v);
  if (std::hypot(edge.x - v.x, edge.y - v.y) <= kRingRadius + 4 * kLabelGap)
    return LabelPlace{box, std::nullopt};
  return LabelPlace{box, far->leader};
}

// The closest pair's distance over "pond P, vertex V"; where the two lines
// find no room, the distance alone, and where not even that, nothing (the
// panel's subtitle names the pair all the same).
void placeClosest(const PanelView& view, LabelRoom& room, std::vector<PlacedLabel>& labels) {
  const PanelContent& content = view.content;
  if (!content.hasClosest) return;
  const PairIndex& pair = content.closest.measured.pair;
  const std::string distance = realText(content.closest.measured.distance);
  const std::string which =
      joined({"pond ", std::to_string(pair.pond), ", vertex ", std::to_string(pair.vertex)});
  const double distanceWidth = textWidth(distance, kSubtitleFontSize);
  const double distanceHeight = kSubtitleFontSize * kLineSpacing;
  std::optional<LabelPlace> place =
      pairPlace(view, room, std::max(distanceWidth, textWidth(which, kTickFontSize)),
                distanceHeight + kTickFontSize * kLineSpacing);
  const bool both = place.has_value();
  if (!both) place = pairPlace(view, room, distanceWidth, distanceHeight);
  if (!place) return;
  const auto& [box, leader] = *place;
  room.take(box, leader);
  const double split = box.top + distanceHeight;
  const std::optional<PlanePoint> pin = pinOf(leader);
  labels.push_back({LabelKind::kDistance,
                    distance,
                    {box.left, box.top, box.right, split},
                    kSubtitleFontSize,
                    leader,
                    pin});
  if (both)
    labels.push_back({LabelKind::kPair,
                      which,
                      {box.left, split, box.right, box.bottom},
                      kTickFontSize,
                      std::nullopt,
                      pin});
}

// A path's number beside its start, on either side of its line; where marks
// crowd the start, a little further out with a leader.
void placePath(const PanelView& view, size_t index, LabelRoom& room, std::vector<PlacedLabel>& labels) {
  const Path& path = view.content.input->map.paths[index];
  const std::string text = std::to_string(index);
  const double width = textWidth(text, kLabelFontSize), height = labelHeight(kLabelFontSize);
  const PlanePoint a = view.at(path.start), b = view.at(path.end);
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  std::vector<Segment> avoid;
  std::vector<Box> candidates;
  Direction side{1, -1};
  const std::optional<Segment> line = pathLineOnPlot(view, path);
  if (length == 0 || !line) {
    for (const Direction& d : directionsFrom(side))
      candidates.push_back(boxBeside(a, d.dx, d.dy, 8, width, height));
  } else {
    avoid.push_back(*line);  // a number across its own line would read as the next path's
    const Direction u{(b.x - a.x) / length, (b.y - a.y) / length};
    side = {-u.dy, u.dx};
    for (const double turn : {1.0, -1.0}) {
      for (const double shift : {0.0, -1.0, 1.0}) {
        const PlanePoint at{a.x + u.dx * shift * width, a.y + u.dy * shift * width};
        candidates.push_back(boxBeside(at, side.dx * turn, side.dy * turn, kLabelGap, width, height));
      }
    }
  }
  std::optional<Box> best = room.firstClear(candidates, avoid);
  std::optional<Segment> leader;
  if (!best) {
    const std::optional<FarPlace> far =
        room.placeFar({a, kPathWidth, side}, width, height, 3 * kLabelGap, kNumberReach, avoid);
    if (!far) return;  // its tooltip names it
    best = far->box, leader = far->leader;
  }
  room.take(*best, leader);
  labels.push_back({LabelKind::kPath, text, *best, kLabelFontSize, leader, pinOf(leader)});
}

// The points of a grid over the pond, nearest its middle first, within
// kPondReach of the middle: a number further in reads as the pond's no
// better than one beside it, and a pond across a plot of 20,000 pixels
// would otherwise have millions.
std::vector<PlanePoint> pointsOver(const std::vector<PlanePoint>& outline, PlanePoint middle, const Box& plot,
                                   double step) {
  Box over{plot.right, plot.bottom, plot.left, plot.top};
  for (const PlanePoint& p : outline)
    over = {std::min(over.left, p.x), std::min(over.top, p.y), std::max(over.right, p.x),
            std::max(over.bottom, p.y)};
  over = {std::max(over.left, middle.x - kPondReach), std::max(over.top, middle.y - kPondReach),
          std::min(over.right, middle.x + kPondReach), std::min(over.bottom, middle.y + kPondReach)};
  // Each point with its square distance from the middle, worked out once.
  std::vector<std::pair<double, PlanePoint>> around;
  const double left = std::max(over.left, plot.left), top = std::max(over.top, plot.top);
  const auto columns = static_cast<int>(std::floor((std::min(over.right, plot.right) - left) / step));
  const auto rows = static_cast<int>(std::floor((std::min(over.bottom, plot.bottom) - top) / step));
  for (int row = 0; row <= rows; ++row) {
    for (int column = 0; column <= columns; ++column) {
      const double x = left + column * step, y = top + row * step;
      around.push_back({(x - middle.x) * (x - middle.x) + (y - middle.y) * (y - middle.y), {x, y}});
    }
  }
  std::stable_sort(around.begin(), around.end(),
                   [](const auto& p, const auto& q) { return p.first < q.first; });
  std::vector<PlanePoint> points{middle};
  points.reserve(around.size() + 1);
  for (const auto& [square, point] : around) points.push_back(point);
  return points;
}

// A pond's number inside it, where the whole number fits inside clear of
// every mark: its middle first, then the nearest free place; or else
// outside, on a leader.
void placePond(const PanelView& view, size_t index, LabelRoom& room, std::vector<PlacedLabel>& labels) {
  const Pond& pond = view.content.input->map.ponds[index];
  if (pond.vertices.size() < 3) return;
  std::vector<PlanePoint> outline;
  outline.reserve(pond.vertices.size());
  for (const Coordinate& vertex : pond.vertices) outline.push_back(view.at(vertex));
  const std::optional<PlanePoint> inside = pointInside(outline);
  if (!inside) return;
  const std::string text = std::to_string(index);
  const double width = textWidth(text, kLabelFontSize), height = labelHeight(kLabelFontSize);
  std::optional<Box> best;
  for (const PlanePoint& at : pointsOver(outline, *inside, plotBox(view.panel), height / 2)) {
    const Box box = boxAround(at, width, height);
    const std::optional<double> cost = room.costAt(box, {});
    if (!cost || (best && *cost > 0) || !boxInside(box, outline)) continue;
    best = box;
    if (*cost == 0) break;
  }
  std::optional<Segment> leader;
  if (!best) {
    // A pond too small or too crowded for its number: beside it, on a
    // leader from its middle.
    const std::optional<FarPlace> far =
        room.placeFar({*inside, 0, {1, -1}}, width, height, kLabelGap, kNumberReach, {});
    if (!far) return;  // its vertices' tooltips name it
    best = far->box, leader = far->leader;
  }
  room.take(*best, leader);
  labels.push_back({LabelKind::kPond, text, *best, kLabelFontSize, leader, pinOf(leader)});
}

// The closest pair's path and pond first, then the others in order.
void placeNumbers(const PanelView& view, LabelRoom& room, std::vector<PlacedLabel>& labels) {
  const Map& map = view.content.input->map;
  const bool marked = view.content.hasClosest;
  const PairIndex& pair = view.content.closest.measured.pair;
  if (marked) placePath(view, pair.path, room, labels);
  if (marked) placePond(view, pair.pond, room, labels);
  for (size_t i = 0; i < map.paths.size(); ++i) {
    if (!marked || i != pair.path) placePath(view, i, room, labels);
  }
  for (size_t i = 0; i < map.ponds.size(); ++i) {
    if (!marked || i != pair.pond) placePond(view, i, room, labels);
  }
}

}  // namespace

std::vector<PlacedLabel> placeLabels(const PanelView& view, const std::optional<Inset>& inset,
                                     const PlotMarks& marks) {
  LabelRoom room(plotBox(view.panel), rasterOf(view.panel, marks));
  if (inset) room.take(inset->box, std::nullopt);
  std::vector<PlacedLabel> labels;
  placeClosest(view, room, labels);
  placeNumbers(view, room, labels);
  return labels;
}

}  // namespace pondmap::draw
