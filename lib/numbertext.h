// The text form of every number the tool prints: integers, real numbers,
// and the fixed labels written into the same buffers beside them.
#ifndef PONDDIST_NUMBERTEXT_H_
#define PONDDIST_NUMBERTEXT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The longest text writeRealText produces: "-", the 309 integer digits of
// the largest finite double, ".", six decimals.
inline constexpr size_t kMaxRealTextLength = 1 + 309 + 1 + 6;

// Write `value` in fixed notation with exactly six decimals, correctly
// rounded from the exact binary value with ties to even, every integer digit
// written and never an exponent. A "-" stands in front whenever the sign bit
// is set, so -0.0 gives "-0.000000". A NaN gives "NaN", the infinities "+Inf"
// and "-Inf". `out` must have room for kMaxRealTextLength bytes; returns the
// end of what was written. Nothing is allocated.
char* writeRealText(char* out, double value);

// Append `value` in plain decimal, with a leading "-" for negatives and
// neither leading zeros nor spaces.
void appendInteger(std::string& out, int64_t value);

// Copy `text` (a fixed label, say) to `out`, which must have room for it;
// returns the end of what was written.
inline char* copyText(char* out, std::string_view text) { return out + text.copy(out, text.size()); }

#endif  // PONDDIST_NUMBERTEXT_H_
