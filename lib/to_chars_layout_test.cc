// The browser build writes doubles with fmt's digits laid out as to_chars
// lays them out; here both run side by side on this machine's to_chars, so
// that a difference shows here rather than as other bytes in the browser.
#include "lib/to_chars_layout.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

std::string byToChars(double value) {
  char text[64];
  return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

std::string byLayout(double value) {
  char text[64];
  return {text, writeShortestByFmt(text, value)};
}

TEST(ToCharsLayoutTest, EdgesOfEachLayout) {
  constexpr double kCases[] = {0.0,
                               -0.0,
                               1.0,
                               -2.5,
                               0.1,
                               1e-5,  // scientific: shorter than 0.00001
                               1e-4,
                               123456.0,
                               1e15,
                               1e16,
                               1e22,
                               1e23,
                               9007199254740993.0,  // past 2^53: every whole digit exact
                               5088143117563430912.0,
                               4.999999999999999,
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::max(),
                               -std::numeric_limits<double>::max()};
  for (const double value : kCases) EXPECT_EQ(byLayout(value), byToChars(value)) << byToChars(value);
}

TEST(ToCharsLayoutTest, MillionsOfDoublesWriteTheSameBytes) {
  std::mt19937_64 random(20261218);
  std::uniform_real_distribution<double> distances(0, 400);
  for (int i = 0; i < 3'000'000; ++i) {
    // Any bit pattern (every exponent), and numbers the size of distances.
    const uint64_t bits = random();
    double any = 0;
    std::memcpy(&any, &bits, sizeof any);
    if (std::isfinite(any)) {
      ASSERT_EQ(byLayout(any), byToChars(any));
    }
    const double distance = distances(random);
    ASSERT_EQ(byLayout(distance), byToChars(distance));
  }
  for (int exponent = -324; exponent <= 308; ++exponent) {
    for (int digits = 1; digits < 100; ++digits) {
      const double value = digits * std::pow(10.0, exponent);
      ASSERT_EQ(byLayout(value), byToChars(value));
      ASSERT_EQ(byLayout(std::nextafter(value, 0.0)), byToChars(std::nextafter(value, 0.0)));
    }
  }
}

}  // namespace
