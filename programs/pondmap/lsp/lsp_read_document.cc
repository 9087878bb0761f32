/*
 * Reads a document into its map, the role of each line and the texts of the lines, and translates
 * between line numbers and the map's paths and vertices. readDocument comes first; roleAt goes
 * from a line to an item, lineOf back from an item to its line, and lineRange turns a line into a
 * range for the editor.
 */
#include "lsp/lsp_read_document.h"

#include <utility>

#include "lib/numbertext.h"

namespace pondmap::lsp {

std::optional<LineRole> DocumentReading::roleAt(int64_t line) const {
  if (line < 1 || static_cast<size_t>(line) >= roles.size()) return std::nullopt;
  const LineRole& role = roles[static_cast<size_t>(line)];
  const bool present = role.kind == LineRole::Kind::kPath ? role.index < map.paths.size()
                       : role.kind == LineRole::Kind::kVertex
                           ? role.pond < map.ponds.size() && role.index < map.ponds[role.pond].vertices.size()
                           : false;
  if (!present) return std::nullopt;
  return role;
}

int64_t DocumentReading::lineOf(LineRole::Kind kind, size_t pond, size_t index) const {
  for (size_t line = 1; line < roles.size(); ++line) {
    const LineRole& role = roles[line];
    // Paths belong to no pond, so `pond` is ignored for them.
    if (role.kind == kind && role.index == index && (kind == LineRole::Kind::kPath || role.pond == pond))
      return static_cast<int64_t>(line);
  }
  return 0;
}

std::optional<DocumentReading> readDocument(const Document& document) {
  ReadNotes notes;
  std::optional<Map> map = mapOf(document, &notes);
  if (!map) return std::nullopt;
  DocumentReading read{std::move(*map), check::rolesOf(notes), shownLinesOf(document.text), {}};
  size_t position = 0;
  // Ponds of 3, 4 and 2 vertices give 0, 3 and 7.
  for (const Pond& pond : read.map.ponds) {
    read.firstVertex.push_back(position);
    position += pond.vertices.size();
  }
  return read;
}

Range lineRange(const Document& document, const DocumentReading& read, int64_t line) {
  // A line past the last text gets length 0, hence an empty range at its start.
  const size_t length =
      static_cast<size_t>(line) <= read.lines.size() ? read.lines[static_cast<size_t>(line - 1)].size() : 0;
  return rangeAt(document, line, 1, static_cast<int64_t>(length) + 1);
}

std::string pointOf(const Coordinate& at) { return pointText(at.x, at.y); }

}  // namespace pondmap::lsp
