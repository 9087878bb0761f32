#include "lib/numbertext.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

std::string textOf(double value) {
  char buffer[kMaxRealTextLength];
  return std::string(buffer, writeRealText(buffer, value));
}

// The reference: the library's exact fixed notation, which already shows
// the sign of -0.
std::string libraryTextOf(double value) {
  char buffer[kMaxRealTextLength];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  return std::string(buffer, result.ptr);
}

TEST(RealTextTest, Values) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    std::string_view expected;
  } cases[] = {
      {0.0, "0.000000"},
      {-0.0, "-0.000000"},
      {-1e-300, "-0.000000"},  // the sign bit shows even when the digits do not
      {std::numeric_limits<double>::denorm_min(), "0.000000"},
      {4.0, "4.000000"},
      {11.180339887498949, "11.180340"},
      {1.5707963267948966, "1.570796"},
      {0.0078125, "0.007812"},  // an exact tie rounds to even ...
      {0.0234375, "0.023438"},  // ... in both directions
      {0.0000005, "0.000000"},  // just below the tie: 5e-7 is not exact in binary
      {0.0000015, "0.000002"},
      {0.9999995, "1.000000"},  // just above the tie as a double
      {0.9999994, "0.999999"},
      {0.9999996, "1.000000"},
      {-2.5, "-2.500000"},
      {1e15, "1000000000000000.000000"},  // beyond the fast range
      {0x1p43, "8796093022208.000000"},
      {std::nextafter(0x1p43, 0.0), "8796093022207.999023"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {-std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {kInfinity, "+Inf"},
      {-kInfinity, "-Inf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(textOf(c.value), c.expected) << std::hexfloat << c.value;
  }
}

TEST(RealTextTest, LargestDoubleInFull) {
  const std::string text = textOf(std::numeric_limits<double>::max());
  EXPECT_EQ(text.size(), 309u + 7);
  EXPECT_EQ(text.substr(0, 20), "17976931348623157081");
  EXPECT_EQ(text.substr(309), ".000000");
  EXPECT_EQ(textOf(-std::numeric_limits<double>::max()).size(), kMaxRealTextLength);
}

// Millions of doubles against the library: random bit patterns, values
// spread over the magnitudes the tool prints, every exact tie of the sixth
// decimal in a range, and the neighbours of each.
TEST(RealTextTest, AgreesWithTheLibraryEverywhere) {
  std::mt19937_64 random(20261215);
  size_t checked = 0;
  const auto check = [&](double value) {
    for (const double v : {value, std::nextafter(value, 0.0), std::nextafter(value, 1e300), -value}) {
      if (std::isnan(v) || std::isinf(v)) continue;
      ASSERT_EQ(textOf(v), libraryTextOf(v)) << std::hexfloat << v;
      ++checked;
    }
  };
  for (int i = 0; i < 300000; ++i) check(std::bit_cast<double>(random()));
  std::uniform_real_distribution<double> exponent(-30.0, 45.0);
  for (int i = 0; i < 300000; ++i) check(std::exp2(exponent(random)));
  // Ties of the sixth decimal are the odd multiples of 1/128.
  for (int k = 1; k < 200000; k += 2) check(k / 128.0);
  // Values with exactly six decimals and their rounding neighbours.
  for (int k = 0; k < 200000; ++k) check(k * 1e-6 + 360.0 * (k % 7));
  EXPECT_GT(checked, 3'000'000u);
}

}  // namespace
