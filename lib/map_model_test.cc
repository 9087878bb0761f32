/*
 * Checks distances for exact values and for symmetry, then the text form of each record and of
 * lists. Distances are compared without tolerance, so even a change in rounding can fail a case.
 */
#include "lib/map_model.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

TEST(DistanceTest, Values) {
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  const struct {
    Coordinate a, b;
    double expected;
  } cases[] = {
      {{0, 0}, {3, 4}, 5.0},
      {{0, 0}, {0, 0}, 0.0},
      {{-128, -128}, {127, 127}, std::sqrt(2.0 * 255 * 255)},
      {{5, -7}, {5, -7}, 0.0},
      // Beyond what a file can hold the difference wraps at 64 bits, and
      // stays free of undefined behaviour.
      {{kMin, 0}, {1, 0}, std::abs(static_cast<double>(kMax))},
      {{kMax, 0}, {kMin, 0}, 1.0},
  };
  // For the last two rows, INT64_MIN - 1 wraps to INT64_MAX, and INT64_MAX - INT64_MIN wraps to
  // -1, hence a distance of 1.
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.distance(c.b), c.expected) << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y;
  }
}

TEST(DistanceTest, SymmetricToTheBitAndNeverMinusZero) {
  for (int64_t x = -3; x <= 3; ++x) {
    for (int64_t y = -3; y <= 3; ++y) {
      const Coordinate a{x, y};
      // No x and y in the loops make b equal a, so the zero distance is checked separately below.
      const Coordinate b{7 * y, -5 * x + 1};
      // Compared as bits because == treats -0 and +0 as equal.
      EXPECT_EQ(std::bit_cast<uint64_t>(a.distance(b)), std::bit_cast<uint64_t>(b.distance(a)));
    }
  }
  EXPECT_FALSE(std::signbit(Coordinate{2, 2}.distance({2, 2})));
}

// Overload resolution picks the record's own appendText or, for a vector, the list template.
template <typename Record>
std::string textOf(const Record& record) {
  std::string out;
  appendText(out, record);
  return out;
}

TEST(TextFormTest, RecordsAndLists) {
  EXPECT_EQ(textOf(Coordinate{3, -4}), "{3 -4}");
  EXPECT_EQ(textOf(Coordinate{}), "{0 0}");
  EXPECT_EQ(textOf(Coordinate{std::numeric_limits<int64_t>::min(), 0}), "{-9223372036854775808 0}");
  EXPECT_EQ(textOf(Path{{0, 0}, {10, 0}}), "{{0 0} {10 0}}");
  EXPECT_EQ(textOf(Pond{{{3, 4}, {5, -2}}}), "{[{3 4} {5 -2}]}");
  EXPECT_EQ(textOf(Pond{}), "{[]}");
  EXPECT_EQ(textOf(std::vector<Path>{}), "[]");
  EXPECT_EQ(textOf(std::vector<Path>{{{1, 2}, {3, 4}}, {}}), "[{{1 2} {3 4}} {{0 0} {0 0}}]");
  EXPECT_EQ(textOf(std::vector<Pond>{{}, {{{-128, 127}}}}), "[{[]} {[{-128 127}]}]");
}

}  // namespace
