/*
 * Reads placement text with std::from_chars, which ignores the locale and takes no leading blank
 * or plus sign.
 */
#include "export/placement_text.h"

#include <charconv>
#include <cmath>

namespace pondmap::export_ {

std::optional<double> cellSizeOf(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "10m" fails on `end`; it also parses
  // "inf", which isfinite refuses.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      value <= 0)
    return std::nullopt;
  return value;
}

std::optional<std::pair<double, double>> coordinatePairOf(std::string_view text) {
  const size_t comma = text.find(',');
  const auto number = [](std::string_view part) -> std::optional<double> {
    double value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || error != std::errc() || end != part.data() + part.size() || !std::isfinite(value))
      return std::nullopt;
    return value;
  };
  // Without this return, npos + 1 would wrap to 0 and "5" would read as the pair 5,5.
  if (comma == std::string_view::npos) return std::nullopt;
  const std::optional<double> x = number(text.substr(0, comma)), y = number(text.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return std::pair{*x, *y};
}

}  // namespace pondmap::export_
