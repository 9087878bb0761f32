// The text std::to_chars gives a double, for a C++ library that has no
// floating-point to_chars (the browser build's): laid out from the shortest
// digits that read back as the value, as another formatter writes them.
// std::to_chars writes those digits as printf's %f or %e would, whichever is
// shorter, %f on a tie; this lays them out the same way, so that both builds
// write the same bytes.
#ifndef PONDDIST_TO_CHARS_LAYOUT_H_
#define PONDDIST_TO_CHARS_LAYOUT_H_

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>

// A finite value's shortest digits, without leading or trailing zeros (none
// for zero), and the power of ten of the first.
struct ShortestDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// The digits of `formatted`: with a sign or none, a decimal point or none
// and an exponent ("e+16", "e-05") or none, such as "-1.5e+16", "0.001",
// "120".
inline ShortestDigits shortestDigitsOf(std::string_view formatted) {
  ShortestDigits shortest;
  shortest.negative = formatted.starts_with('-');
  if (shortest.negative) formatted.remove_prefix(1);
  const size_t e = formatted.find_first_of("eE");
  if (e != std::string_view::npos) shortest.exponent = std::stoi(std::string(formatted.substr(e + 1)));
  const std::string_view mantissa = formatted.substr(0, e);
  const size_t point = std::min(mantissa.find('.'), mantissa.size());
  shortest.digits = std::string(mantissa.substr(0, point));
  if (point < mantissa.size()) shortest.digits += mantissa.substr(point + 1);
  shortest.exponent += static_cast<int>(point) - 1;
  const size_t first = std::min(shortest.digits.find_first_not_of('0'), shortest.digits.size());
  shortest.exponent -= static_cast<int>(first);
  shortest.digits.erase(0, first);
  shortest.digits.erase(shortest.digits.find_last_not_of('0') + 1);
  return shortest;
}

// %e's layout of the digits: "1.5e+16", "5e-324".
inline std::string scientificText(const ShortestDigits& shortest) {
  std::string text = shortest.digits.substr(0, 1);
  if (shortest.digits.size() > 1) text.append(".").append(shortest.digits.substr(1));
  text += shortest.exponent < 0 ? "e-" : "e+";
  const std::string power = std::to_string(std::abs(shortest.exponent));
  return text.append(power.size() < 2 ? 2 - power.size() : 0, '0').append(power);
}

// %f's layout of the digits, `whole` where they make a whole number.
inline std::string fixedText(const ShortestDigits& shortest, const std::string& whole) {
  const int amount = static_cast<int>(shortest.digits.size());
  if (shortest.exponent >= amount - 1) return whole;
  if (shortest.exponent >= 0) {
    const size_t point = static_cast<size_t>(shortest.exponent) + 1;
    return shortest.digits.substr(0, point) + "." + shortest.digits.substr(point);
  }
  return "0." + std::string(static_cast<size_t>(-shortest.exponent) - 1, '0') + shortest.digits;
}

// `formatted` as shortestDigitsOf takes it; `wholeDigits()` the value's
// magnitude as a whole number, every digit exact ("5088143117563430912"),
// which to_chars writes where %f lays out a whole number of more digits
// than the shortest. Writes to_chars's text at `out` (room for 24 bytes)
// and returns its end.
template <class WholeDigits>
char* layoutAsToChars(std::string_view formatted, WholeDigits wholeDigits, char* out) {
  const ShortestDigits shortest = shortestDigitsOf(formatted);
  if (shortest.negative) *out++ = '-';
  if (shortest.digits.empty()) {
    *out++ = '0';
    return out;
  }
  const std::string scientific = scientificText(shortest);
  const int amount = static_cast<int>(shortest.digits.size());
  const int exponent = shortest.exponent;
  const int fixedLength = exponent >= amount - 1 ? exponent + 1
                          : exponent >= 0        ? amount + 1
                                                 : 1 - exponent + amount;
  const std::string text =
      fixedLength <= static_cast<int>(scientific.size()) ? fixedText(shortest, wholeDigits()) : scientific;
  return std::copy(text.begin(), text.end(), out);
}

#endif  // PONDDIST_TO_CHARS_LAYOUT_H_
