// What can be measured of one pair of path and pond vertex: ponddist's
// own values, the exact height, the foot of the perpendicular and where it
// falls along the path, and the distance to the segment; and the distances
// a query can rank or filter by. Shared by every subcommand that measures
// pairs one by one.
#ifndef PONDMAP_PAIR_MEASURES_H_
#define PONDMAP_PAIR_MEASURES_H_

#include <optional>
#include <string_view>

#include "lib/distance.h"
#include "lib/exact_geometry.h"
#include "lib/pair_order.h"

namespace pondmap {

// The distances a query can be by: ponddist's own, the exact height, and
// the distance to the segment.
enum class DistanceKind { kH, kHExact, kDSegment };
std::optional<DistanceKind> distanceKindNamed(std::string_view name);
std::string_view nameOf(DistanceKind kind);

// Everything a pair's row can show, computed as it is first asked for.
class PairValues {
 public:
  explicit PairValues(const MapPair& pair) : pair_(pair) {}

  const MapPair& pair() const { return pair_; }
  const VertexMeasure& measure();
  double exact();
  const FootPoint& foot();
  double segment();
  double distance(DistanceKind kind);

 private:
  const MapPair& pair_;
  std::optional<VertexMeasure> measure_;
  std::optional<double> exact_, segment_;
  std::optional<FootPoint> foot_;
};

}  // namespace pondmap

#endif  // PONDMAP_PAIR_MEASURES_H_
