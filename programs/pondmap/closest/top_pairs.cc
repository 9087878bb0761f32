#include "closest/top_pairs.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace pondmap::closest {

namespace {

// True when `a` ranks before `b`: the smaller distance first, equals in pair
// order. By ponddist's own distance (kH) a NaN ranks first, as ponddist's
// minimum takes it, so that the first of the ranking is the pair closest
// names; by the exact distances a NaN (no line) is no distance and is never
// ranked.
bool ranksBefore(const RankedPair& a, const RankedPair& b) {
  const bool aNaN = std::isnan(a.distance), bNaN = std::isnan(b.distance);
  if (aNaN != bNaN) return aNaN;
  if (!aNaN && a.distance != b.distance) return a.distance < b.distance;
  return a.order < b.order;
}

}  // namespace

std::vector<RankedPair> topPairs(const Map& map, size_t amount, DistanceKind by) {
  if (amount == 0) return {};  // not asked for: measure nothing
  // The worst of those kept on top, so that a better pair replaces it.
  std::priority_queue<RankedPair, std::vector<RankedPair>, decltype(&ranksBefore)> kept(&ranksBefore);
  size_t order = 0;
  for (const MapPair& pair : MapPairs(map)) {
    PairValues values(pair);
    const RankedPair ranked{pair.index, values.distance(by), order++};
    if (by != DistanceKind::kH && std::isnan(ranked.distance)) continue;
    if (kept.size() < amount) {
      kept.push(ranked);
    } else if (ranksBefore(ranked, kept.top())) {
      kept.pop();
      kept.push(ranked);
    }
  }
  std::vector<RankedPair> ranking;
  for (; !kept.empty(); kept.pop()) ranking.push_back(kept.top());
  std::reverse(ranking.begin(), ranking.end());
  return ranking;
}

}  // namespace pondmap::closest
