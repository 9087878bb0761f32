#include "lib/numbertext.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#ifdef __EMSCRIPTEN__
// The browser build's C++ library has no floating-point to_chars: fmt's
// exact digits, laid out as to_chars lays them out.
#define FMT_HEADER_ONLY
#include <fmt/format.h>

#include "lib/to_chars_layout.h"
#endif

namespace {

__extension__ typedef unsigned __int128 Uint128;

constexpr uint64_t kScale = 1'000'000;  // six decimals

// Below this magnitude the scaled value fits comfortably in 64 bits:
// 2^43 * 10^6 < 2^63. The test is made on the bit pattern without its sign,
// which orders like the magnitude and puts NaN and infinity above it.
constexpr uint64_t kFastLimitBits = uint64_t{1023 + 43} << 52;
constexpr uint64_t kSignBit = uint64_t{1} << 63;

// Magnitudes below 2^-21 (about 4.8e-7) round to zero at six decimals.
constexpr uint64_t kSmallestNonZeroExponent = 1023 - 21;

// round(|value| * 10^6) with ties to even, computed exactly in integers
// from the binary form mantissa / 2^shift. Requires |value| < 2^43.
uint64_t scaleAndRound(uint64_t magnitudeBits) {
  const uint64_t biasedExponent = magnitudeBits >> 52;
  if (biasedExponent < kSmallestNonZeroExponent) return 0;
  const uint64_t mantissa = (magnitudeBits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  // From 10 (just below 2^43) to 73 (just above 2^-21).
  const auto shift = static_cast<unsigned>(1075 - biasedExponent);
  const Uint128 scaled = Uint128{mantissa} * kScale;  // below 2^73
  const auto truncated = static_cast<uint64_t>(scaled >> shift);
  // Adding half a unit less one rounds up what lies above the half; the
  // truncated value's last bit adds the one back for an exact tie after an
  // odd digit, so ties go to even.
  const Uint128 halfLessOne = (Uint128{1} << (shift - 1)) - 1;
  return static_cast<uint64_t>((scaled + halfLessOne + (truncated & 1)) >> shift);
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The integer part of a trace value is nearly always below 1000; those are
// spelt out directly, without the general conversion's search for the length.
char* writeIntegerPart(char* out, uint64_t value) {
  if (value < 10) {
    *out = static_cast<char>('0' + value);
    return out + 1;
  }
  if (value < 100) {
    std::memcpy(out, kDigitPairs + 2 * value, 2);
    return out + 2;
  }
  if (value < 1000) {
    *out = static_cast<char>('0' + value / 100);
    std::memcpy(out + 1, kDigitPairs + 2 * (value % 100), 2);
    return out + 3;
  }
  return std::to_chars(out, out + kMaxIntegerTextLength, value).ptr;
}

char* writeSixDigits(char* out, uint32_t value) {
  for (int i = 4; i >= 0; i -= 2) {
    std::memcpy(out + i, kDigitPairs + 2 * size_t{value % 100}, 2);
    value /= 100;
  }
  return out + 6;
}

}  // namespace

char* writeRealText(char* out, double value) {
  // Copied, not std::bit_cast: the browser build's C++ library lacks it.
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const uint64_t magnitudeBits = bits & ~kSignBit;
  if (magnitudeBits >= kFastLimitBits) {
    if (std::isnan(value)) return copyText(out, "NaN");
    if (std::isinf(value)) return copyText(out, value > 0 ? "+Inf" : "-Inf");
      // Rare in this tool (the largest double, say); the library is exact too.
#ifdef __EMSCRIPTEN__
    return fmt::format_to(out, "{:.6f}", value);
#else
    return std::to_chars(out, out + kMaxRealTextLength, value, std::chars_format::fixed, 6).ptr;
#endif
  }
  if ((bits & kSignBit) != 0) *out++ = '-';
  const uint64_t scaled = scaleAndRound(magnitudeBits);
  out = writeIntegerPart(out, scaled / kScale);
  *out++ = '.';
  return writeSixDigits(out, static_cast<uint32_t>(scaled % kScale));
}

namespace {

void appendRealText(std::string& out, double value) {
  char text[kMaxRealTextLength];
  out.append(text, writeRealText(text, value));
}

}  // namespace

std::string realText(double value) {
  std::string text;
  appendRealText(text, value);
  return text;
}

char* writeInteger(char* out, int64_t value) {
  return std::to_chars(out, out + kMaxIntegerTextLength, value).ptr;
}

void appendInteger(std::string& out, int64_t value) {
  char text[kMaxIntegerTextLength];
  out.append(text, writeInteger(text, value));
}

char* writeShortest(char* out, double value) {
#ifdef __EMSCRIPTEN__
  if (std::isnan(value)) return copyText(out, std::signbit(value) ? "-nan" : "nan");
  if (std::isinf(value)) return copyText(out, value > 0 ? "inf" : "-inf");
  return writeShortestByFmt(out, value);
#else
  return std::to_chars(out, out + kMaxShortestTextLength, value).ptr;
#endif
}

void appendShortest(std::string& out, double value) {
  char text[kMaxShortestTextLength];
  out.append(text, writeShortest(text, value));
}

void appendHex(std::string& out, uint32_t value, int digits) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHexDigits[(value >> shift) & 0xFu];
}

namespace {

// "(x, y)", each written by `append`.
template <typename Number, typename Append>
std::string pointTextOf(Number x, Number y, Append append) {
  std::string text = "(";
  append(text, x);
  text += ", ";
  append(text, y);
  text += ')';
  return text;
}

}  // namespace

std::string pointText(int64_t x, int64_t y) { return pointTextOf(x, y, appendInteger); }

std::string shortestPointText(double x, double y) { return pointTextOf(x, y, appendShortest); }

std::string joined(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (const std::string_view piece : pieces) text += piece;
  return text;
}
