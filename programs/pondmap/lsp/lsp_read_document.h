// A document's map as the reader walked its lines, for the features that
// point at lines: what each line is (a count, a path, a vertex), so that a
// line is a path or a vertex exactly where ponddist reads one.
#ifndef PONDMAP_LSP_READ_DOCUMENT_H_
#define PONDMAP_LSP_READ_DOCUMENT_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/map_lines.h"
#include "lib/map_model.h"
#include "lsp/lsp_document.h"
#include "lsp/lsp_protocol.h"

namespace pondmap::lsp {

using check::LineRole;

struct DocumentReading {
  Map map;
  std::vector<LineRole> roles;  // by line number from 1
  std::vector<std::string_view> lines;
  std::vector<size_t> firstVertex;  // by pond: the position of its vertex 0 among all the map's

  // The role of line `line` (from 1), where it holds a path or a vertex the
  // map has.
  std::optional<LineRole> roleAt(int64_t line) const;

  // The line (from 1) of the path or vertex `index` (of `pond`): where the
  // reader took it, which blank lines and a short file move; 0 for none.
  int64_t lineOf(LineRole::Kind kind, size_t pond, size_t index) const;
};

// The document's map with its lines' roles; none where ponddist stops on it.
std::optional<DocumentReading> readDocument(const Document& document);

// The range of the whole of line `line` (from 1).
Range lineRange(const Document& document, const DocumentReading& read, int64_t line);

std::string pointOf(const Coordinate& at);

}  // namespace pondmap::lsp

#endif  // PONDMAP_LSP_READ_DOCUMENT_H_
