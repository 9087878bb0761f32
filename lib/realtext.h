// The text form of every real number the tool prints.
#ifndef PONDDIST_REALTEXT_H_
#define PONDDIST_REALTEXT_H_

#include <cstddef>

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

#endif  // PONDDIST_REALTEXT_H_
