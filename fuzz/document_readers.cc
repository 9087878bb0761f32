/*
 * Strict readers that walk their input from the front and give nothing at the first break of the
 * format. sequenceAt decodes one UTF-8 character, and the two validity checks, the JSON string
 * reader and the XML reader step on by the length it returns, stopping at 0. The CSV reader goes
 * byte by byte and leaves the encoding unchecked. No state is kept between calls.
 */
#include "fuzz/document_readers.h"

#include <cstdint>

namespace {

// The length of the UTF-8 sequence at the front of `bytes` and its code
// point, or a length of 0 when it is not valid.
std::pair<size_t, uint32_t> sequenceAt(std::string_view bytes) {
  // Unsigned, so that bytes from 0x80 up compare as such where char is signed. `bytes` must not be
  // empty, as the lead is read unchecked.
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  const uint8_t lead = byte(0);
  if (lead < 0x80) return {1, lead};
  size_t length = 0;
  uint32_t point = 0;
  if ((lead & 0xE0) == 0xC0) length = 2, point = lead & 0x1Fu;
  if ((lead & 0xF0) == 0xE0) length = 3, point = lead & 0x0Fu;
  if ((lead & 0xF8) == 0xF0) length = 4, point = lead & 0x07u;
  // A stray continuation byte (0x80 to 0xBF) or a lead from 0xF8 up matches no pattern above and
  // leaves length at 0.
  if (length == 0 || bytes.size() < length) return {0, 0};
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {0, 0};
    point = point << 6 | (byte(i) & 0x3Fu);
  }
  // Indexed by length, the least code point that needs that many bytes: C0 80 decodes to 0, below
  // 0x80, so it is refused as overlong.
  static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return {0, 0};
  return {length, point};
}

int hexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// Three bytes are enough, since four hex digits reach no further than 0xFFFF; the caller has
// already refused surrogates. 0xE9 becomes C3 A9.
void appendUtf8(std::string& out, uint32_t point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | point >> 6), out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | point >> 12), out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

// One escape after the backslash, appended to `out`; false when invalid.
// Surrogate pairs are not needed: the writers escape only control bytes.
bool readJsonEscape(std::string_view& text, std::string& out) {
  if (text.empty()) return false;
  const char kind = text[0];
  text.remove_prefix(1);
  // The two strings run in parallel: 'n' is at index 5 in the first, and index 5 of the second is
  // the line feed.
  static constexpr std::string_view kSimple = "\"\\/bfnrt", kMeaning = "\"\\/\b\f\n\r\t";
  if (const size_t at = kSimple.find(kind); at != std::string_view::npos) {
    out += kMeaning[at];
    return true;
  }
  if (kind != 'u' || text.size() < 4) return false;
  uint32_t point = 0;
  for (size_t i = 0; i < 4; ++i) {
    const int digit = hexValue(text[i]);
    if (digit < 0) return false;
    point = point * 16 + static_cast<uint32_t>(digit);
  }
  text.remove_prefix(4);
  if (point >= 0xD800 && point <= 0xDFFF) return false;
  appendUtf8(out, point);
  return true;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const size_t length = sequenceAt(bytes).first;
    if (length == 0) return false;
    bytes.remove_prefix(length);
  }
  return true;
}

bool isXmlCharacterData(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto [length, point] = sequenceAt(bytes);
    const bool allowed = point >= 0x20 || point == '\t' || point == '\n' || point == '\r';
    if (length == 0 || !allowed || point == 0xFFFE || point == 0xFFFF) return false;
    bytes.remove_prefix(length);
  }
  return true;
}

// On failure `text` stays where reading stopped, part of the way in, so look at the result before
// using the rest.
std::optional<std::string> readJsonString(std::string_view& text) {
  if (text.empty() || text[0] != '"') return std::nullopt;
  text.remove_prefix(1);
  std::string value;
  while (!text.empty()) {
    const char ch = text[0];
    if (ch == '"') {
      text.remove_prefix(1);
      return value;
    }
    if (ch == '\\') {
      text.remove_prefix(1);
      if (!readJsonEscape(text, value)) return std::nullopt;
      continue;
    }
    const auto [length, point] = sequenceAt(text);
    if (length == 0 || point < 0x20) return std::nullopt;  // JSON text is UTF-8, controls escaped
    value.append(text.substr(0, length));
    text.remove_prefix(length);
  }
  return std::nullopt;
}

std::optional<std::vector<std::string>> readCsvRecord(std::string_view text) {
  // Starts with one field, so a bare CR LF reads as a record of one empty field.
  std::vector<std::string> fields(1);
  size_t i = 0;
  while (i < text.size()) {
    // Compares the whole rest, so a CR LF with anything after it falls through to the refusal of a
    // bare CR below.
    if (text.substr(i) == "\r\n") return fields;
    const char ch = text[i];
    if (ch == ',') {
      fields.emplace_back();
      ++i;
    } else if (ch == '"' && fields.back().empty() && (i == 0 || text[i - 1] == ',')) {
      // A quoted field runs to the next lone quote; "" is one quote.
      for (++i;; ++i) {
        // The input ended inside the quotes. Commas, CR and LF are plain content until the closing
        // quote, and "a""b" reads as a"b.
        if (i >= text.size()) return std::nullopt;
        if (text[i] != '"') {
          fields.back() += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '"') {
          fields.back() += '"', ++i;
        } else {
          break;
        }
      }
      ++i;
      // Only a comma or the record's end may follow a closing quote, so "a"b is refused.
      if (i < text.size() && text[i] != ',' && text[i] != '\r') return std::nullopt;
    } else if (ch == '"' || ch == '\r' || ch == '\n') {
      return std::nullopt;  // only allowed inside quotes
    } else {
      fields.back() += ch, ++i;
    }
  }
  return std::nullopt;  // no CR LF at the end
}

std::optional<std::string> readXmlText(std::string_view text, char quote) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string value;
  while (!text.empty()) {
    // Tested on the raw text before entities are read, so &lt; passes where a bare < does not.
    if (text[0] == '<' || text[0] == quote) return std::nullopt;
    if (text[0] == '&') {
      bool known = false;
      for (const auto& [entity, meaning] : kEntities) {
        if (text.substr(0, entity.size()) == entity) {
          // The meaning goes straight to `value` and is not scanned again: &amp;lt; gives &lt; and
          // not <.
          value += meaning, text.remove_prefix(entity.size()), known = true;
          break;
        }
      }
      // Numeric references such as &#10; end here too, as only the five names are known.
      if (!known) return std::nullopt;
      continue;
    }
    const size_t length = sequenceAt(text).first;
    if (length == 0 || !isXmlCharacterData(text.substr(0, length))) return std::nullopt;
    value.append(text.substr(0, length));
    text.remove_prefix(length);
  }
  return value;
}
