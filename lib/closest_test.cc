#include "lib/closest.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

#include "lib/distance.h"

namespace {

constexpr double kLargest = kNoPairDistance;

// A pseudo-random map whose vertices crowd around the lines of its paths,
// where the law of cosines is least exact: on a line (inside and beyond the
// path), a step beside it, and at the path's ends. Some paths have length
// zero when `zeroPaths` is set.
Map crowdedMap(uint32_t seed, bool zeroPaths) {
  uint32_t state = seed;
  const auto next = [&state](int64_t low, int64_t high) {
    state = state * 1103515245u + 12345u;
    return low + static_cast<int64_t>((state >> 8) % static_cast<uint32_t>(high - low + 1));
  };
  const auto clamp = [](int64_t value) { return std::max<int64_t>(-128, std::min<int64_t>(127, value)); };
  Map map;
  for (int i = 0; i < 6; ++i) {
    const Coordinate start{next(-128, 127), next(-128, 127)};
    Coordinate end{next(-128, 127), next(-128, 127)};
    if (zeroPaths && next(0, 3) == 0) end = start;
    map.paths.push_back({start, end});
  }
  for (int i = 0; i < 4; ++i) {
    Pond pond;
    for (int j = 0; j < 30; ++j) {
      const Path& path = map.paths[static_cast<size_t>(next(0, 5))];
      const int64_t dx = path.end.x - path.start.x, dy = path.end.y - path.start.y;
      // Scale the direction down to a small step that stays on the line.
      const int64_t divisor = std::max<int64_t>(1, std::gcd(dx, dy));
      const int64_t k = next(-4, 4);
      const int64_t off = next(0, 2) == 0 ? next(-1, 1) : 0;
      pond.vertices.push_back(
          {clamp(path.start.x + k * dx / divisor + off), clamp(path.start.y + k * dy / divisor)});
    }
    map.ponds.push_back(pond);
  }
  return map;
}

// What calcMin computes for one map, without its trace lines: every pair
// measured, folded with pickMin; and the first pair that reaches the result.
struct Reference {
  double distance = kLargest;
  bool found = false;
  PairIndex pair;
};

Reference referenceOf(const Map& map) {
  Reference ref;
  for (size_t p = 0; p < map.paths.size(); ++p) {
    for (size_t q = 0; q < map.ponds.size(); ++q) {
      for (size_t v = 0; v < map.ponds[q].vertices.size(); ++v) {
        ref.distance = pickMin(ref.distance, measureVertex(map.paths[p], map.ponds[q].vertices[v]).height);
      }
    }
  }
  for (size_t p = 0; p < map.paths.size() && !ref.found; ++p) {
    for (size_t q = 0; q < map.ponds.size() && !ref.found; ++q) {
      for (size_t v = 0; v < map.ponds[q].vertices.size() && !ref.found; ++v) {
        const double height = measureVertex(map.paths[p], map.ponds[q].vertices[v]).height;
        if (std::bit_cast<uint64_t>(height) == std::bit_cast<uint64_t>(ref.distance) ||
            (std::isnan(height) && std::isnan(ref.distance))) {
          ref.found = true;
          ref.pair = {p, q, v};
        }
      }
    }
  }
  return ref;
}

void expectSamePair(const PairIndex& got, const PairIndex& expected, uint32_t seed) {
  EXPECT_EQ(got.path, expected.path) << "seed " << seed;
  EXPECT_EQ(got.pond, expected.pond) << "seed " << seed;
  EXPECT_EQ(got.vertex, expected.vertex) << "seed " << seed;
}

TEST(FindClosestTest, AgreesWithEveryPairMeasured) {
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    const Map map = crowdedMap(seed, seed % 3 == 0);
    const MapClosest closest = findClosest(map);
    const Reference ref = referenceOf(map);
    EXPECT_EQ(closest.amountPairs, 6u * 120u);
    ASSERT_TRUE(closest.measured.found);
    if (std::isnan(ref.distance)) {
      EXPECT_TRUE(std::isnan(closest.measured.distance)) << "seed " << seed;
    } else {
      EXPECT_EQ(std::bit_cast<uint64_t>(closest.measured.distance), std::bit_cast<uint64_t>(ref.distance))
          << "seed " << seed;
    }
    expectSamePair(closest.measured.pair, ref.pair, seed);
  }
}

TEST(FindClosestTest, AgreesWhereCoordinatesAreBeyondAFilesRange) {
  // Far from the origin the law of cosines loses every digit; only a full
  // search finds its smallest height.
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    Map map = crowdedMap(seed, false);
    for (Path& path : map.paths) {
      path.start.x *= int64_t{1} << 40, path.end.y *= int64_t{1} << 40;
    }
    const MapClosest closest = findClosest(map);
    const Reference ref = referenceOf(map);
    EXPECT_EQ(std::bit_cast<uint64_t>(closest.measured.distance), std::bit_cast<uint64_t>(ref.distance))
        << "seed " << seed;
    expectSamePair(closest.measured.pair, ref.pair, seed);
  }
}

TEST(FindClosestTest, EdgeCases) {
  // No pairs at all.
  const MapClosest none = findClosest(Map{{{{0, 0}, {1, 0}}}, {}});
  EXPECT_EQ(none.amountPairs, 0u);
  EXPECT_FALSE(none.measured.found);
  EXPECT_EQ(none.measured.distance, kLargest);
  EXPECT_FALSE(none.exact.found);

  // Ties go to the first pair; the exact smallest may come from another.
  const Map ties{{{{0, 0}, {10, 0}}, {{0, 3}, {10, 3}}}, {Pond{{{4, 3}, {5, 3}, {7, 6}}}}};
  const MapClosest tie = findClosest(ties);
  EXPECT_EQ(tie.measured.distance, 0);
  expectSamePair(tie.measured.pair, {1, 0, 0}, 0);
  expectSamePair(tie.exact.pair, {1, 0, 0}, 0);

  // A NaN sticks, and the first pair that gave it is named, even where a
  // later pair measures 0; the exact height skips the path without a line.
  const Map zero{{{{0, 0}, {10, 0}}, {{5, 5}, {5, 5}}, {{0, 1}, {9, 1}}}, {Pond{{{3, 4}, {2, 1}}}}};
  const MapClosest nan = findClosest(zero);
  EXPECT_TRUE(std::isnan(nan.measured.distance));
  expectSamePair(nan.measured.pair, {1, 0, 0}, 0);
  EXPECT_EQ(nan.exact.distance, 0);
  expectSamePair(nan.exact.pair, {2, 0, 1}, 0);

  // A path of length zero whose only vertex is its own point measures 0.
  const MapClosest atStart = findClosest(Map{{{{5, 5}, {5, 5}}}, {Pond{{{5, 5}}}}});
  EXPECT_EQ(atStart.measured.distance, 0);
  EXPECT_FALSE(atStart.exact.found);
}

}  // namespace
