/*
 * Builds JSON text piece by piece in one string and places the commas itself. Keys and values go
 * through beforeValue, which looks at a stack holding one flag per open bracket, true until the
 * first element is written. The caller must match each open with a close and follow each key with
 * one value.
 */
#include "lib/formats/json_writer.h"

#include <cmath>

#include "lib/numbertext.h"
#include "lib/quote.h"

namespace {

void appendControlEscape(std::string& out, unsigned char byte) {
  switch (byte) {
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      out += "\\u";
      appendHex(out, byte, 4);
  }
}

}  // namespace

void appendJsonEscaped(std::string& out, std::string_view text) {
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text[0]);
    if (byte < 0x80) {
      if (byte < 0x20) {
        appendControlEscape(out, byte);
      } else {
        if (byte == '"' || byte == '\\') out += '\\';
        out += static_cast<char>(byte);
      }
      text.remove_prefix(1);
      continue;
    }
    const DecodedChar decoded = decodeUtf8(text);
    if (decoded.length == 0) {
      // Only one byte is dropped, so decoding starts again at the very next one and the loop still
      // advances.
      out += kReplacementCharacter;
      text.remove_prefix(1);
    } else {
      out.append(text.substr(0, decoded.length));
      text.remove_prefix(decoded.length);
    }
  }
}

void JsonWriter::beforeValue() {
  // The key has already written any comma: in {"a":1,"b":2} it comes before "b", and the 2 must
  // not add another.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!empty_.empty()) {
    if (!empty_.back()) out_ += ',';
    empty_.back() = false;
  }
}

void JsonWriter::open(char bracket) {
  beforeValue();
  out_ += bracket;
  empty_.push_back(true);
}

void JsonWriter::close(char bracket) {
  out_ += bracket;
  empty_.pop_back();
}

void JsonWriter::key(std::string_view name) {
  beforeValue();
  out_ += '"';
  appendJsonEscaped(out_, name);
  out_ += "\":";
  afterKey_ = true;
}

void JsonWriter::string(std::string_view text) {
  beforeValue();
  out_ += '"';
  appendJsonEscaped(out_, text);
  out_ += '"';
}

void JsonWriter::number(double value) {
  // JSON has no NaN or infinity. This precedes beforeValue because null() calls it too, and a
  // second call would write a stray comma.
  if (!std::isfinite(value)) return null();
  beforeValue();
  appendShortest(out_, value);
}

void JsonWriter::integer(int64_t value) {
  beforeValue();
  appendInteger(out_, value);
}

void JsonWriter::null() {
  beforeValue();
  out_ += "null";
}

void JsonWriter::pair(int64_t x, int64_t y) {
  beginArray();
  integer(x);
  integer(y);
  endArray();
}

void JsonWriter::pair(double x, double y) {
  beginArray();
  number(x);
  number(y);
  endArray();
}
