#include "common/text_split.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace pondmap {
namespace {

using Pieces = std::vector<std::string_view>;

TEST(TextSplitTest, LinesAndItemsKeepEveryPieceAsWritten) {
  const struct {
    std::string_view text;
    Pieces lines;
  } lineCases[] = {
      {"", {""}},
      {"a", {"a"}},
      {"a\n", {"a", ""}},        // what follows the last line feed is a line too
      {"a\r\nb", {"a\r", "b"}},  // a carriage return is the line's own
      {"\n\n", {"", "", ""}},
  };
  for (const auto& c : lineCases) EXPECT_EQ(linesOf(c.text), c.lines) << c.text;
  EXPECT_EQ(commaItemsOf("h,d_segment"), Pieces({"h", "d_segment"}));
  EXPECT_EQ(commaItemsOf("a,,b,"), Pieces({"a", "", "b", ""}));  // empty items are items, to be refused
  EXPECT_EQ(commaItemsOf(""), Pieces({""}));
}

}  // namespace
}  // namespace pondmap
