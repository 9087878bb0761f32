// The k nearest pairs of a map by one of its distances, found in one pass
// over the pairs with a heap of k, whatever the number of pairs.
#ifndef PONDMAP_TOP_PAIRS_H_
#define PONDMAP_TOP_PAIRS_H_

#include <cstddef>
#include <vector>

#include "common/pair_measures.h"
#include "lib/map_model.h"
#include "lib/pair_order.h"

namespace pondmap::closest {

struct RankedPair {
  PairIndex pair;
  double distance;
  size_t order;  // the pair's place in pair order
};

// True when `a` ranks before `b`: the smaller distance first, equals in pair
// order. By ponddist's own distance (kH) a NaN ranks first, as ponddist's
// minimum takes it, so that the first of the ranking is the pair closest
// names; by the exact distances a NaN (no line) is no distance and is never
// ranked.
bool ranksBefore(const RankedPair& a, const RankedPair& b);

// The first `amount` pairs of `map` in that ranking, in it.
std::vector<RankedPair> topPairs(const Map& map, size_t amount, DistanceKind by);

}  // namespace pondmap::closest

#endif  // PONDMAP_TOP_PAIRS_H_
