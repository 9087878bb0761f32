/*
 * Cuts a line into fields and converts single fields to small integers, reporting bad input by a
 * status rather than a stop. The stored fields are views into the caller's line, so they are good
 * only as long as its bytes are.
 */
#include "lib/fields.h"

#include <algorithm>

size_t splitFields(std::string_view line, std::span<std::string_view> firstFields) {
  size_t stored = 0;
  while (stored < firstFields.size()) {
    const size_t space = line.find(' ');
    firstFields[stored++] = line.substr(0, space);
    if (space == std::string_view::npos) return stored;
    line.remove_prefix(space + 1);
  }
  // Only the count matters for the rest of the line.
  return stored + 1 + static_cast<size_t>(std::count(line.begin(), line.end(), ' '));
}

ParsedInt parseInt8(std::string_view field) {
  constexpr ParsedInt kMalformed = {0, IntStatus::kMalformed};
  bool negative = false;
  if (!field.empty() && (field[0] == '+' || field[0] == '-')) {
    negative = field[0] == '-';
    field.remove_prefix(1);
  }
  if (field.empty()) return kMalformed;
  const ParsedInt outOfRange = {negative ? -128 : 127, IntStatus::kOutOfRange};
  int64_t magnitude = 0;
  for (const char ch : field) {
    if (ch < '0' || ch > '9') return kMalformed;
    magnitude = magnitude * 10 + (ch - '0');
    // Stopping here keeps the magnitude small whatever the field's length.
    if (magnitude > 255) return outOfRange;
  }
  // "200" gets through the loop, which gives up only above 255, and is caught here; 128 passes
  // only with a minus sign.
  if (magnitude > (negative ? 128 : 127)) return outOfRange;
  return {negative ? -magnitude : magnitude, IntStatus::kOk};
}
