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

// The first `amount` pairs of `map` in that ranking, in it.
std::vector<RankedPair> topPairs(const Map& map, size_t amount, DistanceKind by);

}  // namespace pondmap::closest

#endif  // PONDMAP_TOP_PAIRS_H_
