#include "lsp/lsp_document.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "common/map_inputs.h"
#include "common/text_split.h"
#include "lib/fatal.h"
#include "lib/quote.h"

namespace pondmap::lsp {

namespace {

// The bytes of the character `text` begins with: a byte that begins none
// stands for one of its own.
size_t firstCharLength(std::string_view text) {
  const DecodedChar decoded = decodeUtf8(text);
  return decoded.length == 0 ? 1 : decoded.length;
}

// The units the character `bytes` takes in the document's positions: its
// bytes, or its UTF-16 code units (two beyond the Basic Multilingual Plane;
// one for a byte that begins no character).
int64_t unitsOf(const Document& document, std::string_view bytes) {
  if (document.utf8) return static_cast<int64_t>(bytes.size());
  const DecodedChar decoded = decodeUtf8(bytes);
  return decoded.length != 0 && decoded.codePoint > 0xFFFF ? 2 : 1;
}

// The units of all of `text`.
int64_t unitsIn(const Document& document, std::string_view text) {
  int64_t units = 0;
  while (!text.empty()) {
    const size_t length = firstCharLength(text);
    units += unitsOf(document, text.substr(0, length));
    text.remove_prefix(length);
  }
  return units;
}

}  // namespace

Document::Document(std::string uriGiven, std::string textGiven, bool inBytes)
    : uri(std::move(uriGiven)), text(std::move(textGiven)), utf8(inBytes), lineStarts{0} {
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    lineStarts.push_back(at + 1);
}

std::string_view Document::line(int64_t line) const {
  if (line < 1 || static_cast<size_t>(line) > lineStarts.size()) return {};
  const size_t start = lineStarts[static_cast<size_t>(line - 1)];
  const size_t end =
      static_cast<size_t>(line) < lineStarts.size() ? lineStarts[static_cast<size_t>(line)] - 1 : text.size();
  std::string_view found = std::string_view(text).substr(start, end - start);
  if (found.ends_with('\r')) found.remove_suffix(1);
  return found;
}

// The file a document names, as messages show it.
std::string fileNameOf(const Document& document) {
  constexpr std::string_view kScheme = "file://";
  if (!std::string_view(document.uri).starts_with(kScheme)) return document.uri;
  std::string path;
  const std::string_view encoded = std::string_view(document.uri).substr(kScheme.size());
  for (size_t i = 0; i < encoded.size(); ++i) {
    // A '%' that two hex digits do not follow is no escape: it stands for
    // itself, as a browser shows such a URI.
    unsigned byte = 0;
    const char* digits = encoded.data() + i + 1;
    if (encoded[i] == '%' && i + 2 < encoded.size() &&
        std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
      path += static_cast<char>(byte);
      i += 2;
    } else {
      path += encoded[i];
    }
  }
  return path;
}

std::vector<std::string_view> shownLinesOf(std::string_view text) {
  std::vector<std::string_view> lines = linesOf(text);
  for (std::string_view& line : lines) {
    if (line.ends_with('\r')) line.remove_suffix(1);
  }
  return lines;
}

// The position of byte `column` (from 1) of `line` (from 1) in the
// document's units.
Position positionAt(const Document& document, int64_t line, int64_t column) {
  const std::string_view text = document.line(line);
  const std::string_view before =
      text.substr(0, std::min(text.size(), static_cast<size_t>(std::max<int64_t>(column, 1) - 1)));
  return {std::max<int64_t>(line, 1) - 1, unitsIn(document, before)};
}

size_t offsetOf(const Document& document, Position position) {
  const auto [line, character] = position;
  if (line < 0) return 0;
  if (static_cast<uint64_t>(line) >= document.lineStarts.size()) return document.text.size();
  size_t at = document.lineStarts[static_cast<size_t>(line)];
  std::string_view rest = document.line(line + 1);
  for (int64_t units = 0; units < character && !rest.empty();) {
    const size_t length = firstCharLength(rest);
    units += unitsOf(document, rest.substr(0, length));
    at += length;
    rest.remove_prefix(length);
  }
  return at;
}

Range rangeAt(const Document& document, int64_t line, int64_t column, int64_t endColumn) {
  return {positionAt(document, line, column), positionAt(document, line, endColumn)};
}

Range wholeRange(const Document& document) {
  // The end counted as the protocol counts lines: a line ends at CR LF, LF
  // or a CR alone. Where the text's own reading ends lines at LF only, a
  // client that agrees takes a line past its last as the end of the text.
  const std::string_view text = document.text;
  int64_t line = 0;
  size_t lastStart = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\r' && text[at] != '\n') continue;
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    ++line;
    lastStart = at + 1;
  }
  return {{0, 0}, {line, unitsIn(document, text.substr(lastStart))}};
}

// The map the text holds, with the notes of its reading; none where ponddist
// stops on it.
std::optional<Map> mapOf(const Document& document, ReadNotes* notes) {
  try {
    return readMapBytes(document.text, fileNameOf(document), notes);
  } catch (const FatalStopError&) {
    return std::nullopt;
  }
}

}  // namespace pondmap::lsp
