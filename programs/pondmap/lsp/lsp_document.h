// A document as the language server holds it, and the protocol's places in
// it: positions in the units negotiated (bytes, or UTF-16 code units), and
// the map its text holds.
#ifndef PONDMAP_LSP_DOCUMENT_H_
#define PONDMAP_LSP_DOCUMENT_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/map_model.h"
#include "lib/read_notes.h"
#include "lsp/lsp_protocol.h"

namespace pondmap::lsp {

// A document as the server holds it.
struct Document {
  Document(std::string uriGiven, std::string textGiven, bool inBytes);

  // Line `line` (from 1, as the reader counts lines: ended by LF), without
  // its line end; empty past the last.
  std::string_view line(int64_t line) const;

  std::string uri;
  std::string text;
  bool utf8;  // positions count bytes (negotiated), else UTF-16 code units, as the protocol has it
  std::vector<size_t> lineStarts;  // where each line begins, so that no position walks the whole text
};

// The file a document names (its file: URI decoded), as messages show it.
std::string fileNameOf(const Document& document);

// The lines of `text` as an editor shows them: without their line ends, a
// carriage return before a line feed dropped too.
std::vector<std::string_view> shownLinesOf(std::string_view text);

// The position of byte `column` (from 1) of `line` (from 1), and the range
// of bytes [column, endColumn) of it.
Position positionAt(const Document& document, int64_t line, int64_t column);
Range rangeAt(const Document& document, int64_t line, int64_t column, int64_t endColumn);

// The byte offset of a position in the document's units, as a change's
// range gives it: a line past the last stands for the end, a character past
// its line's end for that end.
size_t offsetOf(const Document& document, Position position);

// The range of the whole document.
Range wholeRange(const Document& document);

// The map the text holds, with the notes of its reading where `notes` is
// given; none where ponddist stops on it.
std::optional<Map> mapOf(const Document& document, ReadNotes* notes = nullptr);

}  // namespace pondmap::lsp

#endif  // PONDMAP_LSP_DOCUMENT_H_
