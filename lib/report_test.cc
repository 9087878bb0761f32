/*
 * Runs the print functions through runInChild and compares all they wrote, so a stray or lacking
 * byte fails.
 */
#include "report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "child_run_test_util.h"

namespace {

TEST(PrintMapsTest, ListsEveryMapWithItsIndex) {
  const ChildRun run = runInChild([] {
    // The second map pairs a filled pond with an empty one, to show the separators and the empty
    // brackets.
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
  // 316 is 309 integer digits, the point and six decimals, without a sign.
  EXPECT_EQ(largest.size(), std::string_view("The max distance is: ").size() + 316);
}

}  // namespace
