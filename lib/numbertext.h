// The text form of every number the tools print: ponddist's six-decimal
// real number text, integers, the shortest form that reads back as the same
// double, hexadecimal digits, and points made of them.
#ifndef PONDDIST_NUMBERTEXT_H_
#define PONDDIST_NUMBERTEXT_H_

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// The longest text writeRealText produces: "-", the 309 integer digits of
// the largest finite double, ".", six decimals.
inline constexpr size_t kMaxRealTextLength = 1 + 309 + 1 + 6;

// The longest integer text: "-9223372036854775808".
inline constexpr size_t kMaxIntegerTextLength = 20;

// The longest shortest round-trip form of a double:
// "-2.2250738585072014e-308".
inline constexpr size_t kMaxShortestTextLength = 24;

// Lower-case hexadecimal digits, by value.
inline constexpr char kHexDigits[] = "0123456789abcdef";

// Write `value` in fixed notation with exactly six decimals, correctly
// rounded from the exact binary value with ties to even, every integer digit
// written and never an exponent. A "-" stands in front whenever the sign bit
// is set, so -0.0 gives "-0.000000". A NaN gives "NaN", the infinities "+Inf"
// and "-Inf". `out` must have room for kMaxRealTextLength bytes; returns the
// end of what was written. Nothing is allocated.
char* writeRealText(char* out, double value);

// writeRealText as a string of its own.
std::string realText(double value);

// Write `value` in plain decimal, with a leading "-" for negatives and
// neither leading zeros nor spaces, into `out`, which must have room for
// kMaxIntegerTextLength bytes; returns the end.
char* writeInteger(char* out, int64_t value);
void appendInteger(std::string& out, int64_t value);

// Write `value` in the shortest form that reads back as the same double
// (std::to_chars), such as 4, 0.927295218001612 or 1e-07, into `out`, which
// must have room for kMaxShortestTextLength bytes; returns the end. Not for
// NaN or the infinities, which documents write as an empty field or null.
char* writeShortest(char* out, double value);
void appendShortest(std::string& out, double value);

// Append `value` as `digits` lower-case hexadecimal digits, the most
// significant first.
void appendHex(std::string& out, uint32_t value, int digits);

// "(x, y)" of a grid point, for people.
std::string pointText(int64_t x, int64_t y);
// "(x, y)" of numbers in their shortest form.
std::string shortestPointText(double x, double y);

// The pieces one after the other: for texts made of numbers and labels.
// (Written so, "literal" + string also keeps g++ 12 from a false
// -Wrestrict alarm.)
std::string joined(std::initializer_list<std::string_view> pieces);

// Copy `text` (a fixed label, say) to `out`, which must have room for it;
// returns the end of what was written.
inline char* copyText(char* out, std::string_view text) { return out + text.copy(out, text.size()); }

#endif  // PONDDIST_NUMBERTEXT_H_
