/*
 * Computes each measure of a pair when it is first asked for and keeps it, so that several columns
 * or a filter reading the same value cost one computation.
 */
#include "common/pair_measures.h"

namespace pondmap {

namespace {

constexpr std::pair<DistanceKind, std::string_view> kDistanceKinds[] = {
    {DistanceKind::kH, "h"}, {DistanceKind::kHExact, "h_exact"}, {DistanceKind::kDSegment, "d_segment"}};

}  // namespace

std::optional<DistanceKind> distanceKindNamed(std::string_view name) {
  for (const auto& [kind, kindName] : kDistanceKinds) {
    if (kindName == name) return kind;
  }
  return std::nullopt;
}

// The kind's value is the row's index, so kDistanceKinds must stay in the enum's order.
std::string_view nameOf(DistanceKind kind) { return kDistanceKinds[static_cast<size_t>(kind)].second; }

// The pair is held by reference and a kept value is not computed again, so the pair must outlive
// this object and stay unchanged.
const VertexMeasure& PairValues::measure() {
  if (!measure_) measure_ = measureVertex(pair_.path, pair_.pathLength, pair_.vertex);
  return *measure_;
}

double PairValues::exact() {
  if (!exact_) exact_ = exactHeight(pair_.path, pair_.vertex);
  return *exact_;
}

const FootPoint& PairValues::foot() {
  if (!foot_) foot_ = footOnLine(pair_.path, pair_.vertex);
  return *foot_;
}

double PairValues::segment() {
  if (!segment_) segment_ = segmentDistance(pair_.path, pair_.vertex);
  return *segment_;
}

double PairValues::distance(DistanceKind kind) {
  switch (kind) {
    case DistanceKind::kH:
      return measure().height;
    case DistanceKind::kHExact:
      return exact();
    case DistanceKind::kDSegment:
      return segment();
  }
  return measure().height;
}

}  // namespace pondmap
