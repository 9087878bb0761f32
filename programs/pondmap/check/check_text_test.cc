#include "check/check_text.h"

#include <gtest/gtest.h>

#include <string>

namespace pondmap::check {

namespace {

// The caret stands under the place a terminal shows, whatever the bytes:
// a wide character takes two columns, a combining one none, an escaped
// byte as many as its escape.
TEST(CheckTextTest, TheCaretStandsWhereTheTerminalShowsThePlace) {
  const struct {
    std::string source;
    int64_t column, endColumn;
    std::string caret;
  } cases[] = {
      {"1 2x 3", 3, 5, "  ^~"},
      {"\u4e2d\u6587 0 1x 2", 10, 12, "       ^~"},  // two wide characters before
      {"\u4e2d\u6587 0", 1, 7, "^~~~"},              // a field of two wide characters
      {"e\u0301 0 1x 2", 7, 9, "    ^~"},            // e and a combining acute accent
      {"\t1 2", 2, 3, "  ^"},                        // a tab shown as \t
      {"\xff"
       "1 2",
       2, 3, "    ^"},        // an invalid byte shown as \xff
      {"1 2", 4, 4, "   ^"},  // the end of the line
  };
  for (const auto& c : cases) {
    EXPECT_EQ(displayOf(c.source, c.column, c.endColumn).caret, c.caret) << c.source;
  }
}

}  // namespace

}  // namespace pondmap::check
