// Where the smallest distance of a map comes from: the pair of path and pond
// vertex that gives it, found without writing a trace line.
#ifndef PONDDIST_CLOSEST_H_
#define PONDDIST_CLOSEST_H_

#include <cstddef>

#include "lib/map_model.h"
#include "lib/pair_order.h"

// The smallest of some distances over the pairs of a map, and the pair that
// gives it: the first in pair order among equals, and for a NaN the first
// pair that gave one.
struct SmallestDistance {
  double distance;  // kNoPairDistance when no pair counted
  bool found;       // false when no pair counted; `pair` is then meaningless
  PairIndex pair;
};

struct MapClosest {
  size_t amountPairs;
  // The smallest height as measureVertex gives it, equal to the bit to the
  // minimum that calcMin computes for the same map.
  SmallestDistance measured;
  // The smallest exactHeight over the pairs whose path has a line (a length
  // above zero).
  SmallestDistance exact;
};

// Fold `distance` into the running minimum `smallest` as pickMin does, and
// return true when the new candidate now gives it: the first among equals,
// and the first NaN, which then sticks. `found` tells whether any candidate
// was folded in before.
bool foldIntoSmallest(double& smallest, bool found, double distance);

// Find both smallest distances of `map`.
MapClosest findClosest(const Map& map);

#endif  // PONDDIST_CLOSEST_H_
