#include "draw/layout/text_metrics.h"

#include <algorithm>
#include <array>
#include <string>

#include "lib/quote.h"

namespace pondmap::draw {

namespace {

// Widths in font sizes, by character, rounded up from DejaVu Sans Bold.
constexpr double kNarrow = 0.38;  // i j l . , : ; ' | ! and the like
constexpr double kSlim = 0.52;    // space f r t - / ( ) [ ] and the like
constexpr double kMedium = 0.74;  // digits and most lowercase letters
constexpr double kBroad = 0.86;   // capitals, and whatever is not listed
constexpr double kWidest = 1.12;  // m w M W @ and every character beyond ASCII

double widthOf(unsigned char ch) {
  static const std::array<double, 128> table = [] {
    std::array<double, 128> widths{};
    widths.fill(kBroad);
    for (const char c : std::string_view("ijl.,:;'|!`")) widths[static_cast<unsigned char>(c)] = kNarrow;
    for (const char c : std::string_view(" frt-/()[]{}\"*")) widths[static_cast<unsigned char>(c)] = kSlim;
    for (const char c : std::string_view("0123456789abcdeghknopqsuvxyz_+=<>?^~#$")) {
      widths[static_cast<unsigned char>(c)] = kMedium;
    }
    for (const char c : std::string_view("mwMW@%&")) widths[static_cast<unsigned char>(c)] = kWidest;
    return widths;
  }();
  return ch < 128 ? table[ch] : kWidest;
}

// The length of the first character of `text` as the XML escaping reads
// it: a UTF-8 sequence, or one invalid byte (written as U+FFFD).
size_t firstLength(std::string_view text) {
  const size_t length = decodeUtf8(text).length;
  return length == 0 ? 1 : length;
}

// The same for the last character.
size_t lastLength(std::string_view text) {
  for (size_t length = std::min<size_t>(4, text.size()); length > 1; --length) {
    if (decodeUtf8(text.substr(text.size() - length)).length == length) return length;
  }
  return 1;
}

constexpr std::string_view kEllipsis = "\u2026";

}  // namespace

double textWidth(std::string_view text, double fontSize) {
  double width = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t length = firstLength(text.substr(at));
    width += widthOf(static_cast<unsigned char>(text[at]));
    at += length;
  }
  return width * fontSize;
}

std::string elideMiddle(std::string_view text, double fontSize, double width) {
  if (textWidth(text, fontSize) <= width) return std::string(text);
  // Take characters from both ends in turn while they fit.
  const double room = width - textWidth(kEllipsis, fontSize);
  std::string_view rest = text;
  size_t head = 0, tail = 0;
  double used = 0;
  for (bool fromHead = true; !rest.empty(); fromHead = !fromHead) {
    const size_t length = fromHead ? firstLength(rest) : lastLength(rest);
    const std::string_view piece = fromHead ? rest.substr(0, length) : rest.substr(rest.size() - length);
    used += textWidth(piece, fontSize);
    if (used > room) break;
    (fromHead ? head : tail) += length;
    fromHead ? rest.remove_prefix(length) : rest.remove_suffix(length);
  }
  return std::string(text.substr(0, head)).append(kEllipsis).append(text.substr(text.size() - tail));
}

std::vector<std::string> wrapPhrases(const std::vector<std::string>& phrases, double fontSize, double width) {
  std::vector<std::string> lines;
  // Onto the last line where it fits, else on a line of its own.
  const auto add = [&](std::string_view piece, bool mayJoin) {
    if (mayJoin && !lines.empty()) {
      std::string longer = lines.back() + " " + std::string(piece);
      if (textWidth(longer, fontSize) <= width) {
        lines.back() = std::move(longer);
        return;
      }
    }
    lines.emplace_back(piece);
  };
  for (const std::string& phrase : phrases) {
    if (textWidth(phrase, fontSize) <= width) {
      add(phrase, true);
      continue;
    }
    // Too long for a line: broken between its words, from a line of its own.
    bool first = true;
    for (std::string_view rest = phrase; !rest.empty(); first = false) {
      const size_t space = rest.find(' ');
      add(rest.substr(0, space), !first);
      rest.remove_prefix(space == std::string_view::npos ? rest.size() : space + 1);
    }
  }
  return lines;
}

std::vector<std::string> breakWideLines(const std::vector<std::string>& lines, double fontSize,
                                        double width) {
  std::vector<std::string> broken;
  for (const std::string& line : lines) {
    std::string_view rest = line;
    while (!rest.empty()) {
      // As many characters as fit, and always the first.
      size_t taken = firstLength(rest);
      while (taken < rest.size()) {
        const size_t next = taken + firstLength(rest.substr(taken));
        if (textWidth(rest.substr(0, next), fontSize) > width) break;
        taken = next;
      }
      broken.emplace_back(rest.substr(0, taken));
      rest.remove_prefix(taken);
    }
  }
  return broken;
}

}  // namespace pondmap::draw
