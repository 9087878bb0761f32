#include "fields.h"

#include <gtest/gtest.h>

#include <array>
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

TEST(ParseInt8Test, AgreesWithTheRuleOnEveryShortField) {
  // Every field of up to three bytes over a small alphabet, against the rule
  // written out plainly: sign, then digits with an early stop past 255.
  const std::string alphabet = "+-0123456789x ";
  std::vector<std::string> fields = {""};
  for (size_t length = 0, from = 0; length < 3; ++length) {
    const size_t to = fields.size();
    for (size_t i = from; i < to; ++i) {
      for (const char ch : alphabet) fields.push_back(fields[i] + ch);
    }
    from = to;
  }
  for (const std::string& field : fields) {
    const bool negative = !field.empty() && field[0] == '-';
    const std::string digits = (!field.empty() && (field[0] == '+' || negative)) ? field.substr(1) : field;
    IntStatus status = digits.empty() ? IntStatus::kMalformed : IntStatus::kOk;
    int64_t magnitude = 0;
    for (size_t i = 0; i < digits.size() && status == IntStatus::kOk; ++i) {
      if (digits[i] < '0' || digits[i] > '9') {
        status = IntStatus::kMalformed;
      } else if ((magnitude = magnitude * 10 + (digits[i] - '0')) > 255) {
        status = IntStatus::kOutOfRange;
      }
    }
    if (status == IntStatus::kOk && magnitude > (negative ? 128 : 127)) status = IntStatus::kOutOfRange;
    const int64_t value = status == IntStatus::kMalformed    ? 0
                          : status == IntStatus::kOutOfRange ? (negative ? -128 : 127)
                                                             : (negative ? -magnitude : magnitude);
    const ParsedInt got = parseInt8(field);
    EXPECT_EQ(got.status, status) << '"' << field << '"';
    EXPECT_EQ(got.value, value) << '"' << field << '"';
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
