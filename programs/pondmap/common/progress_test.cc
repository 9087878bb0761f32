/*
 * Compares the progress line's text with expected lines, from no map done to all of them done.
 */
#include "common/progress.h"

#include <gtest/gtest.h>

namespace pondmap {
namespace {

TEST(ProgressTextTest, SaysTheShareDoneAndTheTimeLeftOnceAMapIsDone) {
  // The time left scales with the maps: 41 of 900 in 12 s leaves 859, so 12 * 859 / 41, about 251
  // s, told as 4 min.
  const struct {
    size_t done, amount, pairs;
    double seconds;
    const char* text;
  } cases[] = {
      {0, 3, 500, 1.0, "pondmap: 0 of 3 maps (0%), 500 pairs a second"},
      {1, 4, 4'120'000, 10.0, "pondmap: 1 of 4 maps (25%), 412.0 thousand pairs a second, about 30 s left"},
      {41, 900, 41'200'000, 12.0,
       "pondmap: 41 of 900 maps (4%), 3.4 million pairs a second, about 4 min left"},
      {1, 100, 10, 3600.0, "pondmap: 1 of 100 maps (1%), 0 pairs a second, about 99 h 0 min left"},
      {3, 3, 30, 1.0, "pondmap: 3 of 3 maps (100%), 30 pairs a second"},
  };
  for (const auto& c : cases) EXPECT_EQ(progressText(c.done, c.amount, c.pairs, c.seconds), c.text);
}

}  // namespace
}  // namespace pondmap
