// The text std::to_chars gives a double, for a C++ library that has no
// floating-point to_chars (the browser build's): laid out from the shortest
// digits that read back as the value, as another formatter writes them.
// std::to_chars writes those digits as printf's %f or %e would, whichever is
// shorter, %f on a tie; this lays them out the same way, so that both builds
// write the same bytes.
#ifndef PONDDIST_TO_CHARS_LAYOUT_H_
#define PONDDIST_TO_CHARS_LAYOUT_H_

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string_view>

// A finite value's shortest digits, without leading or trailing zeros (none
// for zero), and the power of ten of the first.
struct ShortestDigits {
  bool negative = false;
  char digits[32] = {};
  int amount = 0;
  int exponent = 0;
};

// The digits of `formatted`: with a sign or none, a decimal point or none
// and an exponent ("e+16", "e-05") or none, such as "-1.5e+16", "0.001",
// "120"; at most 32 digits.
inline ShortestDigits shortestDigitsOf(std::string_view formatted) {
  ShortestDigits shortest;
  shortest.negative = formatted.starts_with('-');
  if (shortest.negative) formatted.remove_prefix(1);
  const size_t e = std::min(formatted.find_first_of("eE"), formatted.size());
  if (e < formatted.size()) {
    const std::string_view power = formatted.substr(e + (formatted[e + 1] == '+' ? 2 : 1));
    std::from_chars(power.data(), power.data() + power.size(), shortest.exponent);
  }
  int beforePoint = 0, skipped = 0;
  bool point = false;
  for (const char c : formatted.substr(0, e)) {
    if (c == '.') {
      point = true;
    } else {
      beforePoint += point ? 0 : 1;
      if (shortest.amount == 0 && c == '0') {
        ++skipped;  // a leading zero
      } else if (shortest.amount < static_cast<int>(sizeof shortest.digits)) {
        shortest.digits[shortest.amount++] = c;
      }
    }
  }
  while (shortest.amount > 0 && shortest.digits[shortest.amount - 1] == '0') --shortest.amount;
  shortest.exponent += beforePoint - 1 - skipped;
  return shortest;
}

// `formatted` as shortestDigitsOf takes it; `wholeDigits(out)` writes the
// value's magnitude as a whole number at `out`, every digit exact
// ("5088143117563430912"), and returns the end: to_chars writes that where
// %f lays out a whole number of more digits than the shortest. Writes
// to_chars's text at `out` (room for 24 bytes) and returns its end.
template <class WholeDigits>
char* layoutAsToChars(std::string_view formatted, WholeDigits wholeDigits, char* out) {
  const ShortestDigits shortest = shortestDigitsOf(formatted);
  if (shortest.negative) *out++ = '-';
  const int amount = shortest.amount, exponent = shortest.exponent;
  const char* digits = shortest.digits;
  if (amount == 0) {
    *out++ = '0';
    return out;
  }
  const int exponentDigits = std::abs(exponent) >= 100 ? 3 : 2;
  const int scientificLength = amount + (amount > 1 ? 1 : 0) + 2 + exponentDigits;
  const int fixedLength = exponent >= amount - 1 ? exponent + 1
                          : exponent >= 0        ? amount + 1
                                                 : 1 - exponent + amount;
  if (fixedLength <= scientificLength && exponent >= amount - 1) return wholeDigits(out);
  if (fixedLength <= scientificLength && exponent >= 0) {
    out = std::copy(digits, digits + exponent + 1, out);
    *out++ = '.';
    return std::copy(digits + exponent + 1, digits + amount, out);
  }
  if (fixedLength <= scientificLength) {
    *out++ = '0';
    *out++ = '.';
    out = std::fill_n(out, -exponent - 1, '0');
    return std::copy(digits, digits + amount, out);
  }
  *out++ = digits[0];
  if (amount > 1) {
    *out++ = '.';
    out = std::copy(digits + 1, digits + amount, out);
  }
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  const int power = std::abs(exponent);
  if (exponentDigits == 3) *out++ = static_cast<char>('0' + power / 100);
  *out++ = static_cast<char>('0' + power / 10 % 10);
  *out++ = static_cast<char>('0' + power % 10);
  return out;
}

// A finite `value` as to_chars writes it, from fmt's shortest digits, at
// `out` (room for 24 bytes); returns the end. Nothing is allocated.
inline char* writeShortestByFmt(char* out, double value) {
  char shortest[32];
  const char* shortestEnd = fmt::format_to_n(shortest, sizeof shortest, "{}", value).out;
  return layoutAsToChars(
      std::string_view(shortest, static_cast<size_t>(shortestEnd - shortest)),
      [value](char* at) { return fmt::format_to(at, "{:.0f}", std::fabs(value)); }, out);
}

#endif  // PONDDIST_TO_CHARS_LAYOUT_H_
