/*
 * Walks byte strings one UTF-8 character at a time, to escape, repair or count them. Each walk
 * asks decodeUtf8 for the next character and, on length 0, consumes a single byte, so the loops
 * end on any input and try again at the very next byte. quoted and escaped share one body, where
 * isPrintable chooses between copying a character and escaping it.
 */
#include "lib/quote.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "lib/numbertext.h"

namespace {

struct CodePointRange {
  char32_t low;
  char32_t high;
};

// Must stay sorted by `low` without overlaps, because isPrintable bisects it; both ends of a range
// are inclusive.
constexpr CodePointRange kPrintableRanges[] = {
#include "lib/printable_ranges.inc"
};

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

DecodedChar decodeUtf8(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return {lead, 1};
  size_t length;
  char32_t codePoint;
  char32_t smallest;  // below this the encoding is overlong
  // C0 and C1 could begin only overlong forms, 80..BF are continuation bytes, and F5 upward would
  // exceed U+10FFFF, so all of them end in the final else.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1Fu;
    smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0Fu;
    smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07u;
    smallest = 0x10000;
  } else {
    return {0, 0};
  }
  // Has to precede the loop, which indexes up to length - 1 unchecked.
  if (bytes.size() < length) return {0, 0};
  for (size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (!isContinuation(byte)) return {0, 0};
    // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
    codePoint = (codePoint << 6) | (byte & 0x3Fu);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  // The lead byte alone cannot rule these out: E0 80 AF yields 0x2F, below 0x800, and F4 90 80 80
  // yields 0x110000.
  if (codePoint < smallest || codePoint > 0x10FFFF || surrogate) return {0, 0};
  return {codePoint, length};
}

namespace {

void appendHexEscape(std::string& out, char escape, uint32_t value, int digits) {
  out += '\\';
  out += escape;
  appendHex(out, value, digits);
}

// The short escapes for 0x07..0x0D, in byte order.
constexpr char kControlEscapes[] = "abtnvfr";

void appendCodePointEscape(std::string& out, char32_t codePoint) {
  if (codePoint >= 0x07 && codePoint <= 0x0D) {
    out += '\\';
    out += kControlEscapes[codePoint - 0x07];
  } else if (codePoint < 0x20 || codePoint == 0x7F) {
    appendHexEscape(out, 'x', codePoint, 2);
  } else if (codePoint <= 0xFFFF) {
    appendHexEscape(out, 'u', codePoint, 4);
  } else {
    appendHexEscape(out, 'U', codePoint, 8);
  }
}

// The body of both writers: every byte that could mislead on a terminal as
// an escape; with `escapeQuoting`, also the double quote and the backslash,
// so that the text can stand between double quotes unambiguously.
void appendShown(std::string& out, std::string_view bytes, bool escapeQuoting) {
  while (!bytes.empty()) {
    const DecodedChar decoded = decodeUtf8(bytes);
    if (decoded.length == 0) {
      // Without the cast, a signed char such as FF would widen to 0xffffffff.
      appendHexEscape(out, 'x', static_cast<unsigned char>(bytes[0]), 2);
      bytes.remove_prefix(1);
      continue;
    }
    const char32_t codePoint = decoded.codePoint;
    // Tested before isPrintable, which accepts both characters and would let them through bare.
    if (escapeQuoting && (codePoint == U'"' || codePoint == U'\\')) {
      out += '\\';
      out += static_cast<char>(codePoint);
    } else if (isPrintable(codePoint)) {
      out.append(bytes.substr(0, decoded.length));
    } else {
      appendCodePointEscape(out, codePoint);
    }
    bytes.remove_prefix(decoded.length);
  }
}

}  // namespace

size_t amountCharacters(std::string_view bytes) {
  size_t amount = 0;
  while (!bytes.empty()) {
    const size_t length = decodeUtf8(bytes).length;
    bytes.remove_prefix(length == 0 ? 1 : length);
    ++amount;
  }
  return amount;
}

bool isPrintable(char32_t codePoint) {
  if (codePoint == U' ') return true;
  // Finds the first range starting beyond the code point, so only the range before it can contain
  // the point; if there is none, the test against begin keeps std::prev inside the table.
  const auto after =
      std::upper_bound(std::begin(kPrintableRanges), std::end(kPrintableRanges), codePoint,
                       [](char32_t point, const CodePointRange& range) { return point < range.low; });
  return after != std::begin(kPrintableRanges) && codePoint <= std::prev(after)->high;
}

std::string quoted(std::string_view bytes) {
  std::string text = "\"";
  appendShown(text, bytes, true);
  text += '"';
  return text;
}

std::string escaped(std::string_view bytes) {
  std::string text;
  appendShown(text, bytes, false);
  return text;
}

std::string validUtf8(std::string_view bytes) {
  std::string text;
  // Exact for valid input; a replaced byte grows to three, so the string may still reallocate.
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    const DecodedChar decoded = decodeUtf8(bytes);
    const size_t length = decoded.length == 0 ? 1 : decoded.length;
    text += decoded.length == 0 ? kReplacementCharacter : bytes.substr(0, length);
    bytes.remove_prefix(length);
  }
  return text;
}
