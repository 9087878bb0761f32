#include "quote.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QuoteTest, EscapesWhatCouldMislead) {
  const struct {
    std::string_view input;
    std::string_view expected;
  } cases[] = {
      {"", R"("")"},
      {"abc 12", R"("abc 12")"},
      {"\"\\", R"("\"\\")"},
      {"\a\b\t\n\v\f\r", R"("\a\b\t\n\v\f\r")"},
      {std::string_view("\0\x01\x06\x0e\x1f\x7f", 6), R"("\x00\x01\x06\x0e\x1f\x7f")"},
      {"\xef\xbb\xbf\x32", R"("\ufeff2")"},            // byte-order mark: not printable
      {"\xc2\xa0", R"("\u00a0")"},                     // no-break space
      {"\xc2\x85", R"("\u0085")"},                     // C1 control
      {"\xe2\x80\x8b", R"("\u200b")"},                 // zero width space (Cf)
      {"\xf3\xa0\x80\x81", R"("\U000e0001")"},         // LANGUAGE TAG (Cf), above U+FFFF
      {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},    // an emoji (So) is printable
      {"\xc3\xa9t\xc3\xa9", "\"\xc3\xa9t\xc3\xa9\""},  // letters with accents
      {"\xef\xbf\xbd", "\"\xef\xbf\xbd\""},            // U+FFFD itself is printable
      {"\xff", R"("\xff")"},
      {"\x80", R"("\x80")"},                          // lone continuation byte
      {"\xc0\xaf", R"("\xc0\xaf")"},                  // overlong "/"
      {"\xe0\x80\xaf", R"("\xe0\x80\xaf")"},          // overlong, three bytes
      {"\xed\xa0\x80", R"("\xed\xa0\x80")"},          // encoded surrogate
      {"\xf4\x90\x80\x80", R"("\xf4\x90\x80\x80")"},  // above U+10FFFF
      {"\xe2\x82", R"("\xe2\x82")"},                  // cut short
      {"\xe2\x82x", R"("\xe2\x82x")"},
      {"\xcd\xb8", R"("\u0378")"},  // unassigned
  };
  for (const auto& c : cases) {
    EXPECT_EQ(quoted(c.input), c.expected) << testing::PrintToString(std::string(c.input));
  }
}

TEST(QuoteTest, EscapedNamesKeepEveryPrintableCharacter) {
  const struct {
    std::string_view input;
    std::string_view expected;
  } cases[] = {
      {"say \"hi\" \\ bye", "say \"hi\" \\ bye"},  // quotes and backslashes as given
      {"caf\xc3\xa9 \xe6\xb1\xa0", "caf\xc3\xa9 \xe6\xb1\xa0"},
      {"\x1b]0;T\a\r\n", R"(\x1b]0;T\a\r\n)"},
      {"\xff\xef\xbb\xbf", R"(\xff\ufeff)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(escaped(c.input), c.expected) << testing::PrintToString(std::string(c.input));
  }
}

TEST(QuoteTest, PrintableFollowsTheGeneralCategories) {
  const struct {
    char32_t codePoint;
    bool printable;
  } cases[] = {
      {U' ', true},      {U'!', true},      {U'~', true},    {0x7F, false},
      {0x1F, false},     {0xA0, false},     {0xA1, true},    {0xAD, false},  // soft hyphen: Cf
      {0x300, true},     {0x2028, false},   {0x3000, false}, {0x4E00, true},
      {0x9FFF, true},    {0xAC00, true},    {0xD7A3, true},  {0xE000, false},  // private use
      {0xFEFF, false},   {0xFFFD, true},    {0x1F600, true}, {0x20000, true},
      {0x10FFFF, false}, {0x110000, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isPrintable(c.codePoint), c.printable) << std::hex << static_cast<uint32_t>(c.codePoint);
  }
}

}  // namespace
