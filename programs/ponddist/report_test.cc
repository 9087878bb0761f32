#include "programs/ponddist/report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "lib/child_run_test_util.h"

namespace {

TEST(PrintMapsTest, ListsEveryMapWithItsIndex) {
  const ChildRun run = runInChild([] {
    printMaps({Map{}, Map{{{{0, 0}, {10, 0}}}, {Pond{{{0, 5}, {3, 4}}}, Pond{}}}});
  });
  EXPECT_EQ(run.out,
            "0:\n\tPaths: []\n\tPonds: []\n"
            "1:\n\tPaths: [{{0 0} {10 0}}]\n\tPonds: [{[{0 5} {3 4}]} {[]}]\n");
}

TEST(PrintResultTest, NoLineFeedAfterTheValue) {
  const struct {
    double value;
    std::string_view expected;
  } cases[] = {
      {4.0, "The max distance is: 4.000000"},
      {std::nan(""), "The max distance is: NaN"},
      {0.0, "The max distance is: 0.000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(runInChild([&] { printResult(c.value); }).out, c.expected);
  }
  const std::string largest = runInChild([] { printResult(std::numeric_limits<double>::max()); }).out;
  EXPECT_EQ(largest.size(), std::string_view("The max distance is: ").size() + 316);
}

std::string traceOf(const Path& path, const Coordinate& vertex) {
  char line[kMaxTraceLineLength];
  return std::string(line, writeTraceLine(line, measureVertex(path, vertex)));
}

// Expected lines worked out by hand from the law of cosines; see the notes
// per row for the cases that need care.
TEST(TraceLineTest, ShowsTheMeasureOfEachPair) {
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

TEST(PrintTraceTest, TracesEveryPairOfTheSameMapInOrder) {
  const std::vector<Map> maps = {
      Map{{{{0, 0}, {10, 0}}, {{0, 0}, {0, 10}}}, {Pond{{{3, 4}}}, Pond{{{1, 2}}}}},
      Map{{{{0, 0}, {0, 10}}}, {}},  // no ponds: measured against nothing
      Map{{}, {Pond{{{-9, -9}}}}},   // no paths: its pond is never measured
  };
  const ChildRun run = runInChild([&] {
    std::printf("%.6f", printTrace(maps));  // hand the result back on the same channel
  });
  const std::string_view expected =
      "alpha: 0.927295, c: 5.000000, cinital: 10.000000, ainitial: 8.062258, h: 4.000000\n"
      "alpha: 1.107149, c: 2.236068, cinital: 10.000000, ainitial: 9.219544, h: 2.000000\n"
      "alpha: 0.643501, c: 5.000000, cinital: 10.000000, ainitial: 6.708204, h: 3.000000\n"
      "alpha: 0.463648, c: 2.236068, cinital: 10.000000, ainitial: 8.062258, h: 1.000000\n"
      "1.000000";
  EXPECT_EQ(run.out, expected);
}

}  // namespace
