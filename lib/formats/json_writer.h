// A small writer of JSON (RFC 8259) text. Callers say what comes (an object,
// a key, a string, a number) and the writer adds the punctuation and escapes
// every string it is given, so that no input can break the document.
#ifndef PONDMAP_JSON_WRITER_H_
#define PONDMAP_JSON_WRITER_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
 public:
  // Appends to `out`, which must outlive the writer. Compact: no spaces and
  // no line feeds, so that a document fits a line of JSON Lines.
  explicit JsonWriter(std::string& out) : out_(out) {}

  void beginObject() { open('{'); }
  void endObject() { close('}'); }
  void beginArray() { open('['); }
  void endArray() { close(']'); }

  // The name of the next member of the object being written.
  void key(std::string_view name);

  // A string. Bytes that are not valid UTF-8 become U+FFFD, the replacement
  // character, since a JSON text must be UTF-8; control characters, the
  // double quote and the backslash are escaped.
  void string(std::string_view text);
  // A number in its shortest round-trip form; NaN and the infinities,
  // which JSON cannot hold, as null.
  void number(double value);
  void integer(int64_t value);
  void null();

  // [x, y] of integers or of numbers.
  void pair(int64_t x, int64_t y);
  void pair(double x, double y);

 private:
  void beforeValue();
  void open(char bracket);
  void close(char bracket);

  std::string& out_;
  std::vector<bool> empty_;  // per open container: nothing in it yet
  bool afterKey_ = false;
};

// Append `text` as the body of a JSON string, without the quotes.
void appendJsonEscaped(std::string& out, std::string_view text);

#endif  // PONDMAP_JSON_WRITER_H_
