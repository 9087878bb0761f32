// Parsing of the fields of one map file line: cutting a line at its spaces,
// and the integer conversion that every field goes through.
#ifndef PONDDIST_FIELDS_H_
#define PONDDIST_FIELDS_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// Cut `line` at every space (0x20) and return how many fields it has: always
// the number of spaces plus one, so "" is one empty field and "1  2" is
// "1", "", "2". Only spaces separate; a tab belongs to its field. The first
// fields are stored into `firstFields` (as many as fit, the rest of it is
// left alone); later fields are counted but not stored.
size_t splitFields(std::string_view line, std::span<std::string_view> firstFields);

enum class IntStatus { kOk, kMalformed, kOutOfRange };

struct ParsedInt {
  int64_t value;
  IntStatus status;
};

// Convert a decimal field to an integer in -128..127.
// Accepted: an optional "+" or "-", then one or more digits 0-9; nothing
// else, not even surrounding white space. Leading zeros are fine ("007").
// The digits are taken from the left; a non-digit makes the field malformed
// and a magnitude passing 255 makes it out of range, whichever comes first,
// so "300abc" is out of range and "30abc" malformed. A finished magnitude of
// 128 or more (above 128 with "-") is out of range too.
// Values: malformed gives 0, out of range gives 127 (-128 with "-"),
// otherwise the signed magnitude.
ParsedInt parseInt8(std::string_view field);

#endif  // PONDDIST_FIELDS_H_
