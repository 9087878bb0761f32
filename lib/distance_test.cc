#include "lib/distance.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double kLargest = kNoPairDistance;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

uint64_t bitsOf(double value) { return std::bit_cast<uint64_t>(value); }

TEST(PickMinTest, NaNSticksAndMinusZeroIsSmaller) {
  const struct {
    double a, b, expected;
  } cases[] = {
      {1, 2, 1},
      {2, 1, 1},
      {kLargest, 4, 4},
      {0.0, -0.0, -0.0},
      {-0.0, 0.0, -0.0},
      {kNaN, 1, kNaN},
      {1, kNaN, kNaN},
      {kNaN, -kInfinity, -kInfinity},  // -infinity is tested first
      {-kInfinity, kNaN, -kInfinity},
      {kInfinity, 3, 3},
  };
  for (const auto& c : cases) {
    const double got = pickMin(c.a, c.b);
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(got)) << c.a << " " << c.b;
    } else {
      EXPECT_EQ(bitsOf(got), bitsOf(c.expected)) << c.a << " " << c.b;
    }
  }
}

TEST(MeasureVertexTest, CollinearVerticesMeasureZeroNotNaN) {
  // Rounding puts the cosine of these just beyond +-1; unclamped, the arc
  // sine would give NaN for points that lie on the line.
  const Path diagonal{{0, 0}, {1, 1}};
  for (const Coordinate vertex :
       {Coordinate{4, 4}, Coordinate{-3, -3}, Coordinate{127, 127}, Coordinate{-128, -128}}) {
    const VertexMeasure m = measureVertex(diagonal, vertex);
    EXPECT_FALSE(std::isnan(m.height)) << vertex.x;
    EXPECT_LT(m.height, 1e-4) << vertex.x;
  }
  // The same points on every line through two grid points a file can hold
  // would take too long; a spread of slopes catches the rounding cases.
  for (int64_t dx = -7; dx <= 7; ++dx) {
    for (int64_t dy = -7; dy <= 7; ++dy) {
      if (dx == 0 && dy == 0) continue;
      const Path path{{1, -2}, {1 + dx, -2 + dy}};
      for (int64_t k = -9; k <= 9; ++k) {
        const Coordinate vertex{1 + k * dx, -2 + k * dy};
        const double height = measureVertex(path, vertex).height;
        EXPECT_FALSE(std::isnan(height)) << dx << "," << dy << " k=" << k;
        EXPECT_LT(height, 1e-4) << dx << "," << dy << " k=" << k;
      }
    }
  }
}

TEST(MeasureVertexTest, MatchesTheRightTriangle) {
  // For any vertex, the height is the distance to the line computed another
  // way: |cross product| / length, to within rounding.
  const Path path{{-100, 20}, {90, -60}};
  for (int64_t x = -128; x <= 127; x += 17) {
    for (int64_t y = -128; y <= 127; y += 13) {
      const double cross = static_cast<double>((path.end.x - path.start.x) * (y - path.start.y) -
                                               (path.end.y - path.start.y) * (x - path.start.x));
      const double expected = std::abs(cross) / path.start.distance(path.end);
      EXPECT_NEAR(measureVertex(path, {x, y}).height, expected, 1e-9 * (1 + expected)) << x << "," << y;
    }
  }
}

TEST(CalcMinTest, EmptyInputsGiveTheLargestDouble) {
  EXPECT_EQ(calcMin({}), kLargest);
  EXPECT_EQ(calcMin({Map{}}), kLargest);
  EXPECT_EQ(calcMin({Map{{{{0, 0}, {1, 0}}}, {}}}), kLargest);                // paths, no ponds
  EXPECT_EQ(calcMin({Map{{{{0, 0}, {1, 0}}}, {Pond{}, Pond{}}}}), kLargest);  // ponds without vertices
  EXPECT_EQ(calcMin({Map{{}, {Pond{{{1, 1}}}}}}), kLargest);                  // no paths
}

TEST(CalcMinTest, ANaNStaysWhateverComesAfter) {
  const std::vector<Map> maps = {
      Map{{{{1, 1}, {1, 1}}, {{0, 0}, {10, 0}}}, {Pond{{{0, 5}, {3, 0}}}}},
  };
  EXPECT_TRUE(std::isnan(calcMin(maps)));
}

TEST(CalcMinTest, SeesEveryPairOfTheSameMapInOrder) {
  const std::vector<Map> maps = {
      Map{{{{0, 0}, {10, 0}}, {{0, 0}, {0, 10}}}, {Pond{{{3, 4}}}, Pond{{{1, 2}}}}},
      Map{{{{0, 0}, {0, 10}}}, {}},  // no ponds: measured against nothing
      Map{{}, {Pond{{{-9, -9}}}}},   // no paths: its pond is never measured
  };
  std::vector<double> heights;
  const double smallest = calcMin(maps, [&](const VertexMeasure& m) { heights.push_back(m.height); });
  // The law of cosines is off from these by rounding only.
  EXPECT_THAT(heights, testing::Pointwise(testing::DoubleNear(1e-9), std::vector<double>{4, 2, 3, 1}));
  EXPECT_NEAR(smallest, 1, 1e-9);
}

}  // namespace
