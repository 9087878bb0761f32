#include "lib/quote.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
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

TEST(QuoteTest, ValidUtf8ReplacesOnlyWhatIsNoCharacter) {
  const struct {
    std::string_view input;
    std::string_view expected;
  } cases[] = {
      {"caf\xc3\xa9\n\x01", "caf\xc3\xa9\n\x01"},  // valid, controls too
      {"a\xff"
       "b",
       "a\xef\xbf\xbd"
       "b"},                                                     // a stray byte
      {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},                  // an overlong '/': a byte each
      {"\xe6\xb1", "\xef\xbf\xbd\xef\xbf\xbd"},                  // cut short at the end
      {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // an encoded surrogate
  };
  for (const auto& c : cases) {
    EXPECT_EQ(validUtf8(c.input), c.expected) << testing::PrintToString(std::string(c.input));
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

// UTF-8 as RFC 3629 writes a code point, surrogates included (which makes
// them ill-formed, as they must be read).
std::string encodeUtf8(char32_t point) {
  std::string bytes;
  const auto add = [&bytes](uint32_t byte) { bytes += static_cast<char>(byte); };
  if (point < 0x80) {
    add(point);
  } else if (point < 0x800) {
    add(0xC0 | (point >> 6)), add(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    add(0xE0 | (point >> 12)), add(0x80 | ((point >> 6) & 0x3F)), add(0x80 | (point & 0x3F));
  } else {
    add(0xF0 | (point >> 18)), add(0x80 | ((point >> 12) & 0x3F)), add(0x80 | ((point >> 6) & 0x3F));
    add(0x80 | (point & 0x3F));
  }
  return bytes;
}

std::string hexEscape(char kind, uint32_t value, int digits) {
  char text[16];
  (void)std::snprintf(text, sizeof text, "\\%c%0*x", kind, digits, value);
  return text;
}

// How the quoting must show one code point, from the rule as written.
std::string expectedQuoted(char32_t point) {
  if (point >= 0xD800 && point <= 0xDFFF) {  // no character: every byte escaped
    std::string text;
    for (const char byte : encodeUtf8(point)) text += hexEscape('x', static_cast<unsigned char>(byte), 2);
    return text;
  }
  if (point == U'"' || point == U'\\') return {'\\', static_cast<char>(point)};
  if (point >= 0x07 && point <= 0x0D) return {'\\', "abtnvfr"[point - 0x07]};
  if (point < 0x20 || point == 0x7F) return hexEscape('x', point, 2);
  if (isPrintable(point)) return encodeUtf8(point);
  return point <= 0xFFFF ? hexEscape('u', point, 4) : hexEscape('U', point, 8);
}

TEST(QuoteTest, EveryCodePoint) {
  for (char32_t point = 0; point <= 0x10FFFF; ++point) {
    const std::string got = quoted(std::string_view(encodeUtf8(point)));
    std::string expected = "\"";
    expected += expectedQuoted(point);
    expected += '"';
    if (got != expected) {
      ADD_FAILURE() << "U+" << std::hex << static_cast<uint32_t>(point) << ": " << got << " instead of "
                    << expected;
      break;  // one is enough to see; a million would drown it
    }
  }
}

// Whether two bytes are one well-formed character, by the table of
// well-formed sequences (Unicode, table 3-7): lead C2..DF, then 80..BF.
bool isOneCharacter(unsigned char lead, unsigned char next) {
  return lead >= 0xC2 && lead <= 0xDF && next >= 0x80 && next <= 0xBF;
}

TEST(QuoteTest, EveryTwoByteSequence) {
  for (unsigned lead = 0; lead < 256; ++lead) {
    for (unsigned next = 0; next < 256; ++next) {
      const std::string bytes = {static_cast<char>(lead), static_cast<char>(next)};
      std::string expected;
      if (isOneCharacter(static_cast<unsigned char>(lead), static_cast<unsigned char>(next))) {
        expected = expectedQuoted(((lead & 0x1F) << 6) | (next & 0x3F));
      } else {
        // Each byte on its own: ASCII as a character, anything else cannot
        // begin a character that ends within two bytes.
        for (const unsigned byte : {lead, next})
          expected += byte < 0x80 ? expectedQuoted(byte) : hexEscape('x', byte, 2);
      }
      const std::string got = quoted(std::string_view(bytes));
      ASSERT_EQ(got, '"' + expected + '"') << std::hex << lead << " " << next;
    }
  }
}

}  // namespace
