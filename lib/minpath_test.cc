#include "minpath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "child_run_test_util.h"

namespace {

constexpr double kLargest = std::numeric_limits<double>::max();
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

std::string traceOf(const Path& path, const Coordinate& vertex) {
  char line[kMaxTraceLineLength];
  return std::string(line, writeTraceLine(line, measureVertex(path, vertex)));
}

// Expected lines worked out by hand from the law of cosines; see the notes
// per row for the cases that need care.
TEST(MeasureVertexTest, TraceLines) {
  const Path along{{0, 0}, {10, 0}};
  const Path diagonal{{0, 0}, {1, 1}};
  const struct {
    Path path;
    Coordinate vertex;
    std::string_view expected;
  } cases[] = {
      {along, {0, 5}, "alpha: 1.570796, c: 5.000000, cinital: 10.000000, ainitial: 11.180340, h: 5.000000\n"},
      {along, {3, 4}, "alpha: 0.927295, c: 5.000000, cinital: 10.000000, ainitial: 8.062258, h: 4.000000\n"},
      // Behind the start: measured to the extended line.
      {along,
       {-5, 3},
       "alpha: 2.601173, c: 5.830952, cinital: 10.000000, ainitial: 15.297059, h: 3.000000\n"},
      // At the end: the cosine is exactly 1.
      {along,
       {10, 0},
       "alpha: 0.000000, c: 10.000000, cinital: 10.000000, ainitial: 0.000000, h: 0.000000\n"},
      // On the line beyond the end.
      {along,
       {20, 0},
       "alpha: 0.000000, c: 20.000000, cinital: 10.000000, ainitial: 10.000000, h: 0.000000\n"},
      {diagonal,
       {2, 2},
       "alpha: 0.000000, c: 2.828427, cinital: 1.414214, ainitial: 1.414214, h: 0.000000\n"},
      // Rounding leaves the cosine a few units below 1: a tiny height.
      {diagonal,
       {3, 3},
       "alpha: 0.000000, c: 4.242641, cinital: 1.414214, ainitial: 2.828427, h: 0.000000\n"},
      // The start itself: no angle, but on the line.
      {along, {0, 0}, "alpha: NaN, c: 0.000000, cinital: 10.000000, ainitial: 10.000000, h: 0.000000\n"},
      // A path of length zero has no line.
      {{{2, 2}, {2, 2}}, {5, 6}, "alpha: NaN, c: 5.000000, cinital: 0.000000, ainitial: 5.000000, h: NaN\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(traceOf(c.path, c.vertex), c.expected) << c.vertex.x << "," << c.vertex.y;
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

TEST(CalcMinTest, TracesEveryPairOfTheSameMapInOrder) {
  const std::vector<Map> maps = {
      Map{{{{0, 0}, {10, 0}}, {{0, 0}, {0, 10}}}, {Pond{{{3, 4}}}, Pond{{{1, 2}}}}},
      Map{{{{0, 0}, {0, 10}}}, {}},  // no ponds: measured against nothing
      Map{{}, {Pond{{{-9, -9}}}}},   // no paths: its pond is never measured
  };
  const ChildRun run = runInChild([&] {
    std::printf("%.6f", calcMin(maps));  // hand the result back on the same channel
  });
  const std::string_view expected =
      "alpha: 0.927295, c: 5.000000, cinital: 10.000000, ainitial: 8.062258, h: 4.000000\n"
      "alpha: 1.107149, c: 2.236068, cinital: 10.000000, ainitial: 9.219544, h: 2.000000\n"
      "alpha: 0.643501, c: 5.000000, cinital: 10.000000, ainitial: 6.708204, h: 3.000000\n"
      "alpha: 0.463648, c: 2.236068, cinital: 10.000000, ainitial: 8.062258, h: 1.000000\n"
      "1.000000";
  EXPECT_EQ(run.out, expected);
}

TEST(CalcMinTest, ANaNStaysWhateverComesAfter) {
  const ChildRun run = runInChild([] {
    const std::vector<Map> maps = {
        Map{{{{1, 1}, {1, 1}}, {{0, 0}, {10, 0}}}, {Pond{{{0, 5}, {3, 0}}}}},
    };
    std::printf(std::isnan(calcMin(maps)) ? "NaN" : "a number");
  });
  EXPECT_EQ(run.out.substr(run.out.rfind('\n') + 1), "NaN");
}

}  // namespace
