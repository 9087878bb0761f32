// A small writer of SVG, that is XML, text: callers name elements and give
// attribute values and texts; the writer escapes every one of them, so that
// no input (a file name, say) can break the document or add markup to it.
#ifndef PONDMAP_SVG_WRITER_H_
#define PONDMAP_SVG_WRITER_H_

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/numbertext.h"  // joined, for the texts callers make

struct SvgAttribute {
  std::string_view name;  // a name the program spells, never input
  std::string value;      // any text; escaped when written
};

class SvgWriter {
 public:
  // Appends to `out`, which must outlive the writer.
  explicit SvgWriter(std::string& out) : out_(out) {}

  // <name attributes...>, closed by close().
  void open(std::string_view name, std::initializer_list<SvgAttribute> attributes = {});
  void open(std::string_view name, std::span<const SvgAttribute> attributes);
  // <name attributes...>, for text to follow on the same line; closed by
  // close().
  void openInline(std::string_view name, std::initializer_list<SvgAttribute> attributes = {});
  // <name attributes.../>
  void element(std::string_view name, std::initializer_list<SvgAttribute> attributes = {});
  void element(std::string_view name, std::span<const SvgAttribute> attributes);
  // <name attributes...>text</name>
  void textElement(std::string_view name, std::initializer_list<SvgAttribute> attributes,
                   std::string_view text);
  // Character data inside the element opened last, escaped.
  void characters(std::string_view text);
  // Close the element opened last.
  void close();

 private:
  void startTag(std::string_view name, std::span<const SvgAttribute> attributes);

  std::string& out_;
  std::vector<std::string_view> openElements_;
};

// Append `text` escaped for XML character data and attribute values: the
// five markup characters as entities, and whatever XML 1.0 cannot hold
// (control characters but tab, line feed and carriage return; bytes that
// are not valid UTF-8) as U+FFFD, the replacement character.
void appendXmlEscaped(std::string& out, std::string_view text);

// A coordinate or length for an attribute: two decimals at most, which is a
// hundredth of a pixel.
std::string svgNumber(double value);

#endif  // PONDMAP_SVG_WRITER_H_
