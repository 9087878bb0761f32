#include "realtext.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

__extension__ typedef unsigned __int128 Uint128;

constexpr uint64_t kScale = 1'000'000;  // six decimals

// Below this magnitude the scaled value fits comfortably in 64 bits:
// 2^43 * 10^6 < 2^63.
constexpr double kFastLimit = 0x1p43;

char* writeLiteral(char* out, const char* text) {
  const size_t length = std::strlen(text);
  std::memcpy(out, text, length);
  return out + length;
}

// round(|value| * 10^6) with ties to even, computed exactly in integers
// from the binary form mantissa * 2^exponent. Requires |value| < kFastLimit.
uint64_t scaleAndRound(double value) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const uint64_t biasedExponent = (bits >> 52) & 0x7FF;
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  const uint64_t mantissa =
      biasedExponent == 0 ? fraction : fraction | (uint64_t{1} << 52);
  // Under kFastLimit the exponent is always negative: value = mantissa / 2^shift.
  const int shift = biasedExponent == 0 ? 1074 : 1075 - static_cast<int>(biasedExponent);
  // mantissa * 10^6 < 2^73, so from a shift of 74 on the value is below half
  // a unit of the sixth decimal and rounds to zero.
  if (shift >= 74) return 0;
  const Uint128 scaled = Uint128{mantissa} * kScale;
  const Uint128 one = Uint128{1} << shift;
  const auto quotient = static_cast<uint64_t>(scaled >> shift);
  const Uint128 remainder = scaled & (one - 1);
  const Uint128 half = one >> 1;
  const bool roundUp = remainder > half || (remainder == half && (quotient & 1) != 0);
  return quotient + (roundUp ? 1 : 0);
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

char* writeSixDigits(char* out, uint32_t value) {
  for (int i = 4; i >= 0; i -= 2) {
    std::memcpy(out + i, kDigitPairs + 2 * (value % 100), 2);
    value /= 100;
  }
  return out + 6;
}

}  // namespace

char* writeRealText(char* out, double value) {
  if (std::isnan(value)) return writeLiteral(out, "NaN");
  if (std::isinf(value)) return writeLiteral(out, value > 0 ? "+Inf" : "-Inf");
  if (!(std::fabs(value) < kFastLimit)) {
    // Rare in this tool (the largest double, say); the library is exact too.
    return std::to_chars(out, out + kMaxRealTextLength, value,
                         std::chars_format::fixed, 6)
        .ptr;
  }
  if (std::signbit(value)) *out++ = '-';
  const uint64_t scaled = scaleAndRound(value);
  out = std::to_chars(out, out + 20, scaled / kScale).ptr;
  *out++ = '.';
  return writeSixDigits(out, static_cast<uint32_t>(scaled % kScale));
}
