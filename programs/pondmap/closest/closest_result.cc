/*
 * Keeps a running smallest distance across maps and decides whether a distance has a foot.
 */
#include "closest/closest_result.h"

#include <cmath>

namespace pondmap::closest {

void foldIntoOverall(OverallSmallest& overall, const MapResult& result) {
  const SmallestDistance& measured = result.closest.measured;
  // A map without pairs leaves the overall result as it was.
  if (!measured.found) return;
  if (foldIntoSmallest(overall.distance, overall.found, measured.distance)) {
    overall.found = true;
    overall.map = result.input.index;
  }
}

bool hasFoot(const SmallestDistance& measured, const Path& path) {
  return std::isfinite(measured.distance) && hasLine(path);
}

}  // namespace pondmap::closest
