#include "lib/exact_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

TEST(ExactHeightTest, IsExactWhereTheLawOfCosinesIsNot) {
  const struct {
    Path path;
    Coordinate vertex;
    double expected;
  } cases[] = {
      {{{0, 0}, {10, 0}}, {3, 4}, 4},
      {{{0, 0}, {10, 0}}, {-5, 3}, 3},  // behind the start
      {{{0, 0}, {1, 1}}, {3, 3}, 0},    // on the line, beyond the end
      {{{-128, -128}, {127, 127}}, {-1, 0}, std::sqrt(0.5)},
      {{{0, 0}, {3, 4}}, {4, -3}, 5},
      {{{0, 0}, {0, 0}}, {1, 1}, std::nan("")},  // no line
  };
  for (const auto& c : cases) {
    const double got = exactHeight(c.path, c.vertex);
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      EXPECT_DOUBLE_EQ(got, c.expected) << c.vertex.x << " " << c.vertex.y;
    }
  }
  // Coordinates no file holds stay defined and exact.
  const int64_t big = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(exactHeight({{0, 0}, {big, 0}}, {5, -7}), 7);
}

TEST(FootOnLineTest, DropsThePerpendicular) {
  const FootPoint inside = footOnLine({{0, 0}, {10, 0}}, {3, 4});
  EXPECT_EQ(inside.x, 3);
  EXPECT_EQ(inside.y, 0);
  const FootPoint beyond = footOnLine({{0, 0}, {2, 2}}, {5, 3});
  EXPECT_EQ(beyond.x, 4);
  EXPECT_EQ(beyond.y, 4);
  EXPECT_TRUE(std::isnan(footOnLine({{1, 1}, {1, 1}}, {2, 2}).x));
}

TEST(FootOnLineTest, SaysWhereAlongThePathTheFootFalls) {
  const struct {
    Path path;
    Coordinate vertex;
    double along;
  } cases[] = {
      {{{0, 0}, {10, 0}}, {3, 4}, 0.3},   {{{0, 0}, {10, 0}}, {0, 7}, 0},  // at the start
      {{{0, 0}, {10, 0}}, {10, -2}, 1},                                    // at the end
      {{{0, 0}, {2, 2}}, {5, 3}, 2},                                       // beyond the end
      {{{0, 0}, {10, 0}}, {-5, 3}, -0.5},                                  // behind the start
      {{{0, 0}, {3, 1}}, {1, 0}, 0.3},                                     // 3/10, one division
  };
  for (const auto& c : cases) {
    EXPECT_EQ(footOnLine(c.path, c.vertex).along, c.along) << c.vertex.x << " " << c.vertex.y;
  }
  EXPECT_TRUE(std::isnan(footOnLine({{1, 1}, {1, 1}}, {2, 2}).along));
}

TEST(SegmentDistanceTest, TheSegmentNotTheLine) {
  const Path along{{0, 0}, {10, 0}};
  const struct {
    Path path;
    Coordinate vertex;
    double expected;
  } cases[] = {
      {along, {3, 4}, 4},    // above the segment: the height
      {along, {0, 7}, 7},    // above the start exactly
      {along, {10, -2}, 2},  // below the end exactly
      {along, {-3, 4}, 5},   // behind the start: to the start
      {along, {13, -4}, 5},  // beyond the end: to the end
      {along, {20, 0}, 10},  // on the line beyond the end
      {{{0, 0}, {2, 2}}, {3, 4}, std::sqrt(5.0)},
      {{{1, 1}, {1, 1}}, {2, 2}, std::nan("")},  // no line
  };
  for (const auto& c : cases) {
    const double got = segmentDistance(c.path, c.vertex);
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      EXPECT_DOUBLE_EQ(got, c.expected) << c.vertex.x << " " << c.vertex.y;
    }
  }
}

}  // namespace
