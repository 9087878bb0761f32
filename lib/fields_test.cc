#include "lib/fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <vector>

namespace {

TEST(ParseInt8Test, ValuesAndStatuses) {
  constexpr auto kOk = IntStatus::kOk;
  constexpr auto kMalformed = IntStatus::kMalformed;
  constexpr auto kOutOfRange = IntStatus::kOutOfRange;
  const struct {
    std::string_view field;
    int64_t value;
    IntStatus status;
  } cases[] = {
      {"0", 0, kOk},
      {"007", 7, kOk},  // leading zeros are fine
      {"+7", 7, kOk},
      {"-0", 0, kOk},
      {"127", 127, kOk},
      {"-128", -128, kOk},  // the one magnitude that only "-" allows
      {"0000000000000000000000000042", 42, kOk},
      {"128", 127, kOutOfRange},
      {"+128", 127, kOutOfRange},
      {"255", 127, kOutOfRange},
      {"256", 127, kOutOfRange},
      {"1000", 127, kOutOfRange},
      {"-129", -128, kOutOfRange},
      {"-300", -128, kOutOfRange},
      {"300abc", 127, kOutOfRange},  // passes 255 before the first letter
      {"-300abc", -128, kOutOfRange},
      {"99999999999999999999999999", 127, kOutOfRange},  // no overflow
      {"30abc", 0, kMalformed},                          // the letter comes first
      {"", 0, kMalformed},
      {"+", 0, kMalformed},
      {"-", 0, kMalformed},
      {"+-1", 0, kMalformed},
      {"0x10", 0, kMalformed},
      {"1_0", 0, kMalformed},
      {"1.5", 0, kMalformed},
      {" 1", 0, kMalformed},
      {"1 ", 0, kMalformed},
      {"1\t", 0, kMalformed},
      {"\t1", 0, kMalformed},
      {"1\r", 0, kMalformed},
      {"\xef\xbb\xbf\x32", 0, kMalformed},  // a byte-order mark
      {"\xd9\xa3", 0, kMalformed},          // ARABIC-INDIC DIGIT THREE
      {std::string_view("1\0", 2), 0, kMalformed},
  };
  for (const auto& c : cases) {
    const ParsedInt got = parseInt8(c.field);
    EXPECT_EQ(got.value, c.value) << testing::PrintToString(std::string(c.field));
    EXPECT_EQ(got.status, c.status) << testing::PrintToString(std::string(c.field));
  }
}

// The rule stated from the outside, by another road than parseInt8's: one
// sign is set aside; the digit run before the first other byte is converted
// as a whole. The magnitude grows with every digit, so it passes 255 inside
// the run exactly when the whole run's value is above 255; that event comes
// before any byte after the run is looked at, and so decides.
ParsedInt ruleOf(std::string_view field) {
  const bool negative = !field.empty() && field[0] == '-';
  std::string_view rest = field;
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) rest.remove_prefix(1);
  const std::string_view digits = rest.substr(0, std::min(rest.size(), rest.find_first_not_of("0123456789")));
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  const ParsedInt outOfRange = {negative ? -128 : 127, IntStatus::kOutOfRange};
  if (!digits.empty() && (error == std::errc::result_out_of_range || value > 255)) return outOfRange;
  if (rest.empty() || digits.size() != rest.size()) return {0, IntStatus::kMalformed};
  if (value > (negative ? 128u : 127u)) return outOfRange;
  const auto magnitude = static_cast<int64_t>(value);
  return {negative ? -magnitude : magnitude, IntStatus::kOk};
}

TEST(ParseInt8Test, AgreesWithTheRuleOnEveryShortField) {
  // Every field of up to five bytes over an alphabet with the digits of the
  // range edges (127, 128, 255, 256), both signs, a letter and blanks.
  const std::string alphabet = "+-0125678x \t";
  std::vector<std::string> fields = {""};
  for (size_t length = 0, from = 0; length < 5; ++length) {
    const size_t to = fields.size();
    for (size_t i = from; i < to; ++i) {
      for (const char ch : alphabet) fields.push_back(fields[i] + ch);
    }
    from = to;
  }
  for (const std::string& field : fields) {
    const ParsedInt expected = ruleOf(field);
    const ParsedInt got = parseInt8(field);
    EXPECT_EQ(got.status, expected.status) << testing::PrintToString(field);
    EXPECT_EQ(got.value, expected.value) << testing::PrintToString(field);
  }
}

TEST(SplitFieldsTest, CutsAtEverySpace) {
  const struct {
    std::string_view line;
    size_t amountFields;
    std::vector<std::string_view> first;  // up to four
  } cases[] = {
      {"", 1, {""}},
      {"1 2 3 4", 4, {"1", "2", "3", "4"}},
      {"1  2 3 4", 5, {"1", "", "2", "3"}},  // two spaces: an empty field
      {" 1 2 3", 4, {"", "1", "2", "3"}},    // leading space
      {"1 2 3 ", 4, {"1", "2", "3", ""}},    // trailing space
      {"1\t2 3", 2, {"1\t2", "3"}},          // a tab is not a separator
      {"1 2 3 4 5 6 7", 7, {"1", "2", "3", "4"}},
      {"    ", 5, {"", "", "", ""}},
      {"a\rb c\r", 2, {"a\rb", "c\r"}},
  };
  for (const auto& c : cases) {
    std::array<std::string_view, 4> fields;
    const size_t amountFields = splitFields(c.line, fields);
    EXPECT_EQ(amountFields, c.amountFields) << '"' << c.line << '"';
    EXPECT_EQ(std::vector<std::string_view>(fields.begin(), fields.begin() + c.first.size()), c.first)
        << '"' << c.line << '"';
  }
}

TEST(SplitFieldsTest, CountsFieldsBeyondThoseItStores) {
  std::array<std::string_view, 2> two;
  EXPECT_EQ(splitFields(std::string(65535, ' '), two), 65536u);
  EXPECT_EQ(splitFields("x", std::span<std::string_view>()), 1u);
  EXPECT_EQ(splitFields("x y z", std::span<std::string_view>()), 3u);
}

}  // namespace
