/*
 * Answers where things are in a map document: a token for each line, the target of go to
 * definition, and the lines to mark. Each public function reads the document afresh through
 * readDocument and gives an empty result where that yields no map, so nothing is kept between
 * calls. Editors count lines from 0 and the roles count them from 1, so a line is raised by one on
 * its way in. partnerOf serves definitions and highlights alike, which keeps the two in agreement
 * on a line's closest partner.
 */
#include "lsp/lsp_navigation.h"

#include <cstddef>
#include <optional>

#include "common/map_distances.h"
#include "lib/closest.h"
#include "lsp/lsp_map_features.h"
#include "lsp/lsp_read_document.h"

namespace pondmap::lsp {

namespace {

using Kind = LineRole::Kind;

// The token type of a line that holds what its role says, or none.
std::optional<int64_t> tokenTypeOf(const DocumentReading& read, int64_t line) {
  const LineRole& role = read.roles[static_cast<size_t>(line)];
  // The numbers are positions in kTokenTypes, which the capabilities send as the legend:
  // reordering that array without these cases would recolour every line.
  switch (role.kind) {
    case Kind::kPathCount:
      return 0;
    case Kind::kPath:
      // A line can have a path's role though the map holds no such path; roleAt tells the two
      // apart, and such a line gets no token.
      return read.roleAt(line) ? std::optional<int64_t>(1) : std::nullopt;
    case Kind::kPondCount:
      return 2;
    case Kind::kVertexCount:
      // roleAt answers for paths and vertices only, so a vertex count's pond is checked against
      // the map here.
      return role.pond < read.map.ponds.size() ? std::optional<int64_t>(3) : std::nullopt;
    case Kind::kVertex:
      return read.roleAt(line) ? std::optional<int64_t>(4) : std::nullopt;
    case Kind::kNone:
      break;
  }
  return std::nullopt;
}

// The range of the path `path`'s line, or of vertex `vertex` of `pond`.
Range pathRange(const Document& document, const DocumentReading& read, size_t path) {
  return lineRange(document, read, read.lineOf(Kind::kPath, 0, path));
}

Range vertexRange(const Document& document, const DocumentReading& read, size_t pond, size_t vertex) {
  return lineRange(document, read, read.lineOf(Kind::kVertex, pond, vertex));
}

// The lines from `first` for `amount` lines (from 1), as one range.
Range linesRange(const Document& document, const DocumentReading& read, int64_t first, size_t amount) {
  return {lineRange(document, read, first).start,
          lineRange(document, read, first + static_cast<int64_t>(amount) - 1).end};
}

// The closest partner of the path or vertex on `line` (from 1): the pair
// it is in, with the partner's range; none where it has none.
std::optional<Range> partnerOf(const Document& document, const DocumentReading& read, int64_t line) {
  const std::optional<LineRole> role = read.roleAt(line);
  if (!role) return std::nullopt;
  if (role->kind == Kind::kPath) {
    const std::optional<ClosestVertex> closest = closestVertexOf(read.map, role->index);
    if (!closest) return std::nullopt;
    return vertexRange(document, read, closest->pair.pond, closest->pair.vertex);
  }
  // vertexPaths is one flat list over all ponds, so the pond's first position is added to the
  // vertex's index. With ponds of 3 and 4 vertices, vertex 2 of pond 1 is at 3 + 2 = 5.
  const std::optional<size_t> path =
      distancesOf(read.map).vertexPaths[read.firstVertex[role->pond] + role->index];
  if (!path) return std::nullopt;
  return pathRange(document, read, *path);
}

// Indexes the roles unchecked, so the caller must have checked the line. A line that is no count,
// or counts nothing the map holds, gives an empty list.
std::vector<Range> countedOf(const Document& document, const DocumentReading& read, int64_t line) {
  const LineRole& role = read.roles[static_cast<size_t>(line)];
  std::vector<Range> counted;
  if (role.kind == Kind::kPathCount && !read.map.paths.empty()) {
    counted.push_back(linesRange(document, read, line + 1, read.map.paths.size()));
  } else if (role.kind == Kind::kPondCount) {
    for (size_t at = 1; at < read.roles.size(); ++at) {
      const LineRole& other = read.roles[at];
      if (other.kind == Kind::kVertexCount && other.pond < read.map.ponds.size())
        counted.push_back(lineRange(document, read, static_cast<int64_t>(at)));
    }
  } else if (role.kind == Kind::kVertexCount && role.pond < read.map.ponds.size() &&
             !read.map.ponds[role.pond].vertices.empty()) {
    counted.push_back(linesRange(document, read, line + 1, read.map.ponds[role.pond].vertices.size()));
  }
  return counted;
}

}  // namespace

SemanticTokens semanticTokensOf(const Document& document) {
  SemanticTokens tokens;
  const std::optional<DocumentReading> read = readDocument(document);
  if (!read) return tokens;
  Position before{0, 0};
  for (size_t line = 1; line < read->roles.size() && line <= read->lines.size(); ++line) {
    const std::optional<int64_t> type = tokenTypeOf(*read, static_cast<int64_t>(line));
    const std::string_view text = read->lines[line - 1];
    const size_t first = text.find_first_not_of(" \t\r");
    // A skipped line leaves `before` alone, since the next token is measured from the last one
    // written.
    if (!type || first == std::string_view::npos) continue;
    const Range range = rangeAt(document, static_cast<int64_t>(line), static_cast<int64_t>(first) + 1,
                                static_cast<int64_t>(text.size()) + 1);
    const int64_t deltaLine = range.start.line - before.line;
    tokens.data.insert(
        tokens.data.end(),
        {deltaLine, deltaLine == 0 ? range.start.character - before.character : range.start.character,
         range.end.character - range.start.character, *type, 0});
    before = range.start;
  }
  return tokens;
}

std::vector<Location> definitionsOf(const Document& document, int64_t line) {
  const std::optional<DocumentReading> read = readDocument(document);
  // countedOf relies on this bounds check; partnerOf has its own in roleAt.
  if (!read || line + 1 < 1 || static_cast<size_t>(line + 1) >= read->roles.size()) return {};
  std::vector<Location> found;
  if (const std::optional<Range> partner = partnerOf(document, *read, line + 1)) {
    found.push_back({document.uri, *partner});
  }
  for (const Range& range : countedOf(document, *read, line + 1)) found.push_back({document.uri, range});
  return found;
}

std::vector<DocumentHighlight> highlightsOf(const Document& document, int64_t line) {
  const std::optional<DocumentReading> read = readDocument(document);
  if (!read) return {};
  if (const std::optional<Range> partner = partnerOf(document, *read, line + 1)) {
    return {{lineRange(document, *read, line + 1)}, {*partner}};
  }
  // Reached also from a path or vertex that has no partner, not just from counts and blank lines.
  const MapClosest closest = findClosest(read->map);
  if (!closest.measured.found) return {};
  const PairIndex& pair = closest.measured.pair;
  return {{pathRange(document, *read, pair.path)}, {vertexRange(document, *read, pair.pond, pair.vertex)}};
}

}  // namespace pondmap::lsp
