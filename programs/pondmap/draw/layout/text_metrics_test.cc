/*
 * Checks the reckoned text widths, and the eliding, wrapping and breaking built on them, with
 * GoogleTest. Limits are mostly taken from textWidth itself, so the cases survive a change to the
 * width table. Where a limit is a plain number, the expected text depends on the table's values.
 */
#include "draw/layout/text_metrics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pondmap::draw {

namespace {

TEST(TextMetricsTest, WideCharactersTakeMoreRoomAndSizeScalesIt) {
  EXPECT_LT(textWidth("iiii", 10), textWidth("0000", 10));
  EXPECT_LT(textWidth("0000", 10), textWidth("MMMM", 10));
  // The size is a plain factor on the summed widths: "map 12" sums to 4.60, giving 46 at size 10
  // and 92 at size 20.
  EXPECT_DOUBLE_EQ(textWidth("map 12", 20), 2 * textWidth("map 12", 10));
  // A character beyond ASCII is one character, however many bytes it has.
  EXPECT_DOUBLE_EQ(textWidth("\u00e9\u00e9", 10), textWidth("\u4e2d\u4e2d", 10));
  EXPECT_DOUBLE_EQ(textWidth("", 10), 0);
}

TEST(TextMetricsTest, LongNamesLoseTheirMiddleNeverACharacterInTwo) {
  const std::string name = "a-rather-long-name-of-a-survey-map.map";
  EXPECT_EQ(elideMiddle(name, 10, 1000), name);  // fits: whole
  // The "…" takes 11.2 of the 100, leaving 88.8. Taking characters from each end in turn reaches
  // 82.4, and the next "e" would make 89.8, so the result is "a-rath…ap.map".
  const std::string elided = elideMiddle(name, 10, 100);
  EXPECT_LE(textWidth(elided, 10), 100);
  EXPECT_EQ(elided.rfind("a-r", 0), 0u) << elided;  // both ends kept
  EXPECT_EQ(elided.substr(elided.size() - 4), ".map") << elided;
  EXPECT_NE(elided.find("\u2026"), std::string::npos);
  // The "…" alone is 11.2 wide, so the result may exceed the width asked for when that is very
  // small.
  EXPECT_EQ(elideMiddle(name, 10, 5), "\u2026");  // room for nothing else
  // Two-byte characters stay whole: the result is all é around the "…".
  const std::string accents =
      elideMiddle(std::string(40, 'x') + "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", 10, 60);
  // Here the result is "xxx…éé". A 0xc3 byte must be followed by 0xa9, or an "é" was cut.
  for (size_t i = 0; i < accents.size(); ++i) {
    if (static_cast<unsigned char>(accents[i]) == 0xc3) {
      EXPECT_EQ(static_cast<unsigned char>(accents[i + 1]), 0xa9);
    }
  }
  EXPECT_EQ(accents.substr(accents.size() - 2), "\u00e9");
}

TEST(TextMetricsTest, PhrasesBreakBetweenThemselvesFirst) {
  const std::vector<std::string> phrases = {"smallest distance 6.520450:", "path 0, pond 0, vertex 3"};
  const double both = textWidth("smallest distance 6.520450: path 0, pond 0, vertex 3", 12);
  EXPECT_EQ(wrapPhrases(phrases, 12, both),
            (std::vector<std::string>{"smallest distance 6.520450: path 0, pond 0, vertex 3"}));
  EXPECT_EQ(wrapPhrases(phrases, 12, both - 1), phrases);
  const double word = textWidth("smallest distance", 12);
  // The limit equals the width of "smallest distance", so an exact fit must count as fitting.
  // "path" would fit after "6.520450:", but a phrase that has to be broken starts on a line of its
  // own.
  EXPECT_EQ(wrapPhrases(phrases, 12, word),
            (std::vector<std::string>{"smallest distance", "6.520450:", "path 0, pond 0,", "vertex 3"}));
  // A word wider than the line still gets one of its own.
  EXPECT_EQ(wrapPhrases({"a enormously b"}, 12, 20), (std::vector<std::string>{"a", "enormously", "b"}));
}

TEST(TextMetricsTest, AWideLineBreaksBetweenItsCharacters) {
  const std::string word = "\u00e9" + std::string(60, 'w');
  // Five characters a line: "é" is as wide as "w", so the 61 characters fill twelve lines and
  // leave one for a thirteenth.
  const double width = textWidth("wwwww", 12);
  const std::vector<std::string> lines = breakWideLines({"fits", word}, 12, width);
  EXPECT_EQ(lines.front(), "fits");
  std::string joined;
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_LE(textWidth(lines[i], 12), width) << lines[i];
    joined += lines[i];
  }
  EXPECT_EQ(joined, word) << "every character kept, the two bytes of the first together";
  EXPECT_EQ(breakWideLines({"w"}, 12, 1), (std::vector<std::string>{"w"})) << "one character a line at least";
}

}  // namespace

}  // namespace pondmap::draw
