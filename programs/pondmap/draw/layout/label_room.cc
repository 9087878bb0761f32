#include "draw/layout/label_room.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pondmap::draw {

namespace {

// How much wider than measured a label is held against the marks: a
// browser's text may come out a shade wider.
constexpr double kTextSlack = 1;
// A dashed line under a label weighs as much as this much further away.
constexpr double kDashedCost = 24;
// How far a leader stops short of its label.
constexpr double kLeaderGap = 2;

// From the anchor's mark to just short of the box's nearest point.
Segment leaderTo(const Anchor& anchor, const Box& box) {
  const PlanePoint near = box.nearestTo(anchor.at);
  const double length = std::hypot(near.x - anchor.at.x, near.y - anchor.at.y);
  const double ux = (near.x - anchor.at.x) / length, uy = (near.y - anchor.at.y) / length;
  return {{anchor.at.x + ux * anchor.clearance, anchor.at.y + uy * anchor.clearance},
          {near.x - ux * kLeaderGap, near.y - uy * kLeaderGap}};
}

}  // namespace

std::vector<Direction> directionsFrom(Direction first) {
  const double start = std::atan2(first.dy, first.dx);
  std::vector<Direction> directions;
  for (const int step : {0, 1, -1, 2, -2, 3, -3, 4}) {
    const double angle = start + step * M_PI / 4;
    directions.push_back({std::cos(angle), std::sin(angle)});
  }
  return directions;
}

bool LabelRoom::fits(const Box& box, const std::vector<Segment>& avoid) const {
  if (!bounds_.contains(box)) return false;
  for (const Box& other : taken_) {
    if (box.intersects(other)) return false;
  }
  return std::none_of(avoid.begin(), avoid.end(),
                      [&box](const Segment& segment) { return crosses(box, segment.from, segment.to); });
}

bool LabelRoom::clearOf(const Segment& line) const {
  return std::none_of(taken_.begin(), taken_.end(),
                      [&line](const Box& box) { return crosses(box, line.from, line.to); });
}

std::optional<double> LabelRoom::costAt(const Box& box, const std::vector<Segment>& avoid) const {
  if (!fits(box, avoid)) return std::nullopt;
  const uint8_t layers = marks_.under(
      {box.left - kTextSlack, box.top - kTextSlack, box.right + kTextSlack, box.bottom + kTextSlack});
  if ((layers & MarkRaster::kSolid) != 0) return std::nullopt;
  return (layers & MarkRaster::kDashed) != 0 ? kDashedCost : 0.0;
}

std::optional<Box> LabelRoom::firstClear(const std::vector<Box>& candidates,
                                         const std::vector<Segment>& avoid) const {
  std::optional<Box> dashed;
  for (const Box& box : candidates) {
    const std::optional<double> cost = costAt(box, avoid);
    if (cost && *cost == 0) return box;
    if (cost && !dashed) dashed = box;
  }
  return dashed;
}

// Rings of places round the anchor, nearest first, each place further round
// alternating either side of the first direction; rings and places spaced
// wider further out, so that a search across a large plot stays short.
std::optional<FarPlace> LabelRoom::placeFar(const Anchor& anchor, double width, double height, double from,
                                            double reach, const std::vector<Segment>& avoid) const {
  const double start = std::atan2(anchor.first.dy, anchor.first.dx);
  std::optional<FarPlace> best;
  double least = std::numeric_limits<double>::infinity();
  for (double gap = from; gap <= reach && gap < least; gap += std::max(height / 2, gap / 10)) {
    const double around = 2 * M_PI * (gap + std::min(width, height) / 2);
    const int count = std::max(8, static_cast<int>(std::ceil(around / std::max(height / 2, gap / 10))));
    for (int k = 0; k < count; ++k) {
      const int turn = (k + 1) / 2 * (k % 2 == 1 ? 1 : -1);
      const double angle = start + turn * 2 * M_PI / count;
      const Box box = boxBeside(anchor.at, std::cos(angle), std::sin(angle), gap, width, height);
      const std::optional<double> cost = costAt(box, avoid);
      if (!cost || gap + *cost >= least) continue;
      const Segment leader = leaderTo(anchor, box);
      if (!clearOf(leader)) continue;
      least = gap + *cost;
      best = FarPlace{box, leader};
    }
  }
  return best;
}

void LabelRoom::take(const Box& box, const std::optional<Segment>& leader) {
  taken_.push_back(box);
  if (leader) marks_.addSegment(*leader, 0.5, MarkRaster::kSolid);
}

}  // namespace pondmap::draw
