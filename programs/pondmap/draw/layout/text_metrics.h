// How much room a text takes in a picture, reckoned before any browser lays
// it out. The reckoning errs on the wide side: widths are those of a broad
// sans-serif in bold (DejaVu Sans Bold, the widest common default), so that a
// text placed in the room reckoned for it never spills, whatever font the
// viewer substitutes.
#ifndef PONDMAP_TEXT_METRICS_H_
#define PONDMAP_TEXT_METRICS_H_

#include <string>
#include <string_view>
#include <vector>

namespace pondmap::draw {

// A text's box around its baseline, in font sizes: what a browser gives
// for the font's ascent and descent, with some room to spare.
inline constexpr double kTextAscent = 1.0;
inline constexpr double kTextDescent = 0.3;
// From one baseline to the next in a block of lines, in font sizes.
inline constexpr double kLineSpacing = 1.4;

// The width of `text` (UTF-8; an invalid byte counts as one character) at
// `fontSize`.
double textWidth(std::string_view text, double fontSize);

// `text`, or when it is wider than `width`, its beginning and end around a
// "…" that stands for what is left out; no character is cut in two. Just "…"
// when not even one character of each end fits.
std::string elideMiddle(std::string_view text, double fontSize, double width);

// `phrases` joined by spaces into as few lines as fit `width`, breaking
// between phrases first; a phrase that does not fit a line alone is broken
// between its words. A word wider than `width` gets a line of its own.
std::vector<std::string> wrapPhrases(const std::vector<std::string>& phrases, double fontSize, double width);

// `lines` with each line wider than `width` broken between its characters
// over as many lines as it needs (no character cut in two, at least one a
// line): for a text that must show whole, such as a title of one long word,
// which would otherwise run off the picture.
std::vector<std::string> breakWideLines(const std::vector<std::string>& lines, double fontSize, double width);

}  // namespace pondmap::draw

#endif  // PONDMAP_TEXT_METRICS_H_
