/*
 * Builds markup by appending straight to the caller's string, so calls must come in document
 * order. Each kind of element begins in startTag, which leaves the tag unfinished for its caller
 * to end. The two open forms push the name on a stack from which close() takes its end tag;
 * self-closing and text elements are complete at once and never touch the stack. Attribute values
 * and texts all pass through appendXmlEscaped, while element and attribute names are written as
 * given.
 */
#include "lib/formats/svg_writer.h"

#include <cmath>

#include "lib/numbertext.h"
#include "lib/quote.h"

void appendXmlEscaped(std::string& out, std::string_view text) {
  while (!text.empty()) {
    const DecodedChar decoded = decodeUtf8(text);
    const char32_t point = decoded.codePoint;
    const bool allowed = decoded.length > 0 &&
                         (point >= 0x20 || point == '\t' || point == '\n' || point == '\r') &&
                         point != 0xFFFE && point != 0xFFFF;
    if (!allowed) {
      out += kReplacementCharacter;
    } else if (point == '&') {
      out += "&amp;";
    } else if (point == '<') {
      out += "&lt;";
    } else if (point == '>') {
      out += "&gt;";
    } else if (point == '"') {
      out += "&quot;";
    } else if (point == '\'') {
      out += "&apos;";
    } else {
      out.append(text.substr(0, decoded.length));
    }
    // An undecodable byte has length 0; dropping one byte keeps the loop moving and gives each
    // such byte its own replacement character.
    text.remove_prefix(decoded.length == 0 ? 1 : decoded.length);
  }
}

std::string svgNumber(double value) {
  // 12.3456 becomes 1234.56, rounds to 1235 and gives 12.35.
  const double rounded = std::round(value * 100) / 100;
  std::string text;
  appendShortest(text, rounded == 0 ? 0.0 : rounded);  // never "-0"
  return text;
}

void SvgWriter::startTag(std::string_view name, std::span<const SvgAttribute> attributes) {
  out_ += '<';
  out_ += name;
  for (const SvgAttribute& attribute : attributes) {
    out_ += ' ';
    out_ += attribute.name;
    out_ += "=\"";
    appendXmlEscaped(out_, attribute.value);
    out_ += '"';
  }
}

void SvgWriter::open(std::string_view name, std::initializer_list<SvgAttribute> attributes) {
  open(name, std::span<const SvgAttribute>(attributes.begin(), attributes.size()));
}

void SvgWriter::open(std::string_view name, std::span<const SvgAttribute> attributes) {
  startTag(name, attributes);
  out_ += ">\n";
  // Only a view is kept, so the name's characters must stay alive until the matching close().
  openElements_.push_back(name);
}

void SvgWriter::openInline(std::string_view name, std::initializer_list<SvgAttribute> attributes) {
  startTag(name, std::span<const SvgAttribute>(attributes.begin(), attributes.size()));
  // No line feed here, since it would become part of the element's text.
  out_ += '>';
  openElements_.push_back(name);
}

void SvgWriter::element(std::string_view name, std::initializer_list<SvgAttribute> attributes) {
  element(name, std::span<const SvgAttribute>(attributes.begin(), attributes.size()));
}

void SvgWriter::element(std::string_view name, std::span<const SvgAttribute> attributes) {
  startTag(name, attributes);
  out_ += "/>\n";
}

void SvgWriter::textElement(std::string_view name, std::initializer_list<SvgAttribute> attributes,
                            std::string_view text) {
  startTag(name, std::span<const SvgAttribute>(attributes.begin(), attributes.size()));
  out_ += '>';
  appendXmlEscaped(out_, text);
  out_ += "</";
  out_ += name;
  out_ += ">\n";
}

void SvgWriter::characters(std::string_view text) { appendXmlEscaped(out_, text); }

// Needs an element still open, as back() and pop_back() are undefined on an empty vector.
void SvgWriter::close() {
  out_ += "</";
  out_ += openElements_.back();
  out_ += ">\n";
  openElements_.pop_back();
}
