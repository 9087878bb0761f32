/*
 * Answers what an editor shows about a map: hovers, folds, height hints behind vertices, and an
 * outline. Each of these reads the document anew through readDocument and gives nothing where that
 * fails; the reading gives lines their roles, and a role's indexes lead to the path, pond or
 * vertex in the map. Lines count from 1 in the reading and from 0 in the protocol, so the code
 * shifts by one where it crosses between them. No state outlives a call, but SymbolList depends on
 * being fed its lines in order.
 */
#include "lsp/lsp_map_features.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/map_distances.h"
#include "lib/closest.h"
#include "lib/distance.h"
#include "lib/numbertext.h"
#include "lib/pair_order.h"
#include "lsp/lsp_read_document.h"

namespace pondmap::lsp {

namespace {

std::string pathText(const Map& map, size_t path) {
  return joined({"path ", std::to_string(path), "  ", pointOf(map.paths[path].start), " to ",
                 pointOf(map.paths[path].end)});
}

std::string vertexText(const Map& map, size_t pond, size_t vertex) {
  return joined({"pond ", std::to_string(pond), " vertex ", std::to_string(vertex), "  ",
                 pointOf(map.ponds[pond].vertices[vertex])});
}

std::string pathHover(const Map& map, size_t path) {
  const std::optional<ClosestVertex> closest = closestVertexOf(map, path);
  const std::string what = pathText(map, path);
  if (!closest) return what + "\nno pond vertex to measure";
  return joined({what, "\nsmallest height ", realText(closest->height), ", to ",
                 vertexText(map, closest->pair.pond, closest->pair.vertex)});
}

// `position` is the vertex's place among all vertices of the map, as `distances` is indexed, while
// `pond` and `vertex` name it within its pond. Both have to mean the same vertex: where
// firstVertex of pond 1 is 3, its vertex 2 is at position 5.
std::string vertexHover(const Map& map, const MapDistances& distances, size_t position, size_t pond,
                        size_t vertex) {
  const std::string what = vertexText(map, pond, vertex);
  const std::optional<size_t> path = distances.vertexPaths[position];
  if (!path) return what + "\nno path with a line to measure it against";
  return joined(
      {what, "\nsmallest height ", realText(distances.vertices[position]), ", from ", pathText(map, *path)});
}

std::string linesText(size_t first, size_t amount) {
  if (amount == 0) return "";
  if (amount == 1) return joined({", line ", std::to_string(first)});
  return joined({", lines ", std::to_string(first), " to ", std::to_string(first + amount - 1)});
}

std::string countText(size_t amount, std::string_view one, std::string_view many) {
  return joined({std::to_string(amount), " ", amount == 1 ? one : many});
}

// What the count on line `line` (from 1) counts, and where; nothing for a
// line that is no count of the map.
std::optional<std::string> countHover(const DocumentReading& read, int64_t line) {
  // `roles` is indexed by the line from 1, so entry 0 belongs to no line and the last line is
  // size() - 1.
  if (line < 1 || static_cast<size_t>(line) >= read.roles.size()) return std::nullopt;
  const LineRole& role = read.roles[static_cast<size_t>(line)];
  const auto at = static_cast<size_t>(line);
  switch (role.kind) {
    case LineRole::Kind::kPathCount:
      return "path count: " + countText(read.map.paths.size(), "path", "paths") +
             linesText(at + 1, read.map.paths.size());
    case LineRole::Kind::kPondCount:
      return "pond count: " + countText(read.map.ponds.size(), "pond", "ponds");
    case LineRole::Kind::kVertexCount: {
      // Keeps the index below within the map's ponds.
      if (role.pond >= read.map.ponds.size()) return std::nullopt;
      const size_t vertices = read.map.ponds[role.pond].vertices.size();
      return joined({"pond ", std::to_string(role.pond), ": ", countText(vertices, "vertex", "vertices"),
                     linesText(at + 1, vertices)});
    }
    default:
      return std::nullopt;
  }
}

// Of a line of the text that the map is not read from: why.
std::string unreadHover(const DocumentReading& read, int64_t line) {
  size_t last = 0;  // the map's last line
  for (size_t at = 1; at < read.roles.size(); ++at) {
    if (read.roles[at].kind != LineRole::Kind::kNone) last = at;
  }
  if (static_cast<size_t>(line) > last) {
    return joined(
        {"not read: the map ends on line ", std::to_string(last), ", and ponddist reads nothing after it"});
  }
  return "not read: ponddist takes no number of the map from this line";
}

}  // namespace

// `path` has to be a valid index, as it is not checked. The path is paired with the vertices of
// the ponds, and a pair is kept whenever foldIntoSmallest reports a new smallest height; the
// result is empty where no pair was kept, as in a map without ponds.
std::optional<ClosestVertex> closestVertexOf(const Map& map, size_t path) {
  double smallest = kNoPairDistance;
  std::optional<PairIndex> closest;
  for (const MapPair& pair : MapPairs(std::span(&map.paths[path], 1), map.ponds)) {
    if (foldIntoSmallest(smallest, closest.has_value(),
                         measureVertex(pair.path, pair.pathLength, pair.vertex).height))
      closest = pair.index;
  }
  if (!closest) return std::nullopt;
  // For path 4 the kept index says 0, its place in the span of one; without this line, callers
  // would be pointed to the map's first path.
  closest->path = path;  // the pairs above counted from the one path given
  return ClosestVertex{*closest, smallest};
}

std::optional<Hover> hoverOf(const Document& document, int64_t line) {
  const std::optional<DocumentReading> read = readDocument(document);
  if (!read) return std::nullopt;
  // Gives a role for a path or a vertex; for a count or an unread line it is empty, and the line
  // is explained instead of measured.
  const std::optional<LineRole> role = read->roleAt(line + 1);
  if (!role) {
    // Has to come before unreadHover, which takes the line to be one of the document's. The
    // protocol's line is compared unshifted: with 10 lines, 9 is the last that passes.
    if (line < 0 || static_cast<size_t>(line) >= read->lines.size()) return std::nullopt;
    std::optional<std::string> text = countHover(*read, line + 1);
    if (!text) text = unreadHover(*read, line + 1);
    return Hover{std::move(*text), lineRange(document, *read, line + 1)};
  }
  std::string text;
  if (role->kind == LineRole::Kind::kPath) {
    text = pathHover(read->map, role->index);
  } else {
    const size_t position = read->firstVertex[role->pond] + role->index;
    // Takes the distances of the whole map for one vertex, whereas a path's hover measures that
    // path alone.
    text = vertexHover(read->map, distancesOf(read->map), position, role->pond, role->index);
  }
  return Hover{std::move(text), lineRange(document, *read, line + 1)};
}

std::vector<FoldingRange> foldingRangesOf(const Document& document) {
  std::vector<FoldingRange> ranges;
  const std::optional<DocumentReading> read = readDocument(document);
  if (!read) return ranges;
  // Lines from 0 here, as the protocol counts them: the path count is line 0.
  if (!read->map.paths.empty()) ranges.push_back({0, static_cast<int64_t>(read->map.paths.size())});
  for (size_t line = 1; line < read->roles.size(); ++line) {
    const LineRole& role = read->roles[line];
    if (role.kind != LineRole::Kind::kVertexCount || role.pond >= read->map.ponds.size()) continue;
    const size_t vertices = read->map.ponds[role.pond].vertices.size();
    const auto start = static_cast<int64_t>(line) - 1;
    if (vertices > 0) ranges.push_back({start, start + static_cast<int64_t>(vertices)});
  }
  return ranges;
}

std::vector<InlayHint> inlayHintsOf(const Document& document) {
  std::vector<InlayHint> hints;
  const std::optional<DocumentReading> read = readDocument(document);
  if (!read) return hints;
  // Worked out once, ahead of the loop, and then looked up for each vertex.
  const MapDistances distances = distancesOf(read->map);
  for (size_t line = 1; line < read->roles.size(); ++line) {
    const std::optional<LineRole> role = read->roleAt(static_cast<int64_t>(line));
    if (!role || role->kind != LineRole::Kind::kVertex) continue;
    const size_t position = read->firstVertex[role->pond] + role->index;
    const std::optional<size_t> path = distances.vertexPaths[position];
    // A vertex that no path was measured against has no height to show, so it gets no hint.
    if (!path) continue;
    hints.push_back(
        {lineRange(document, *read, static_cast<int64_t>(line)).end,
         joined({"height ", realText(distances.vertices[position]), " (path ", std::to_string(*path), ")"})});
  }
  return hints;
}

namespace {

// The symbols of a read document, line by line: a path's, a pond's at its
// vertex count, and each vertex's within its pond's, whose range then
// reaches to it.
class SymbolList {
 public:
  // Keeps references only, so both arguments have to outlive the list, as they do in symbolsOf.
  SymbolList(const Document& document, const DocumentReading& read) : document_(document), read_(read) {}

  // Has to be given the lines in rising order, since a vertex joins the pond whose count came
  // last. A vertex count is told by its role alone, as roleAt gives nothing for counts; a path or
  // a vertex needs roleAt's answer too.
  void takeLine(int64_t line) {
    const LineRole& role = read_.roles[static_cast<size_t>(line)];
    const std::optional<LineRole> present = read_.roleAt(line);
    if (present && role.kind == LineRole::Kind::kPath) {
      const Path& path = read_.map.paths[role.index];
      symbols_.push_back(symbol("path " + std::to_string(role.index),
                                joined({pointOf(path.start), " to ", pointOf(path.end)}),
                                SymbolKind::kVariable, line));
    } else if (role.kind == LineRole::Kind::kVertexCount && role.pond < read_.map.ponds.size()) {
      const size_t vertices = read_.map.ponds[role.pond].vertices.size();
      symbols_.push_back(symbol("pond " + std::to_string(role.pond),
                                std::to_string(vertices) + (vertices == 1 ? " vertex" : " vertices"),
                                SymbolKind::kArray, line));
      // Done for a pond without vertices as well; the branch for vertices adds to these children
      // without testing that they exist.
      symbols_.back().children.emplace();
      // An index and not a pointer, because symbols_ may move its elements when it grows.
      pond_ = symbols_.size() - 1;
    } else if (present && role.kind == LineRole::Kind::kVertex && pond_) {
      DocumentSymbol& parent = symbols_[*pond_];
      parent.children->push_back(symbol("vertex " + std::to_string(role.index),
                                        pointOf(read_.map.ponds[role.pond].vertices[role.index]),
                                        SymbolKind::kConstant, line));
      parent.range.end = lineRange(document_, read_, line).end;
    }
  }

  // Can be called only on a list given up with std::move, as it moves the symbols out.
  std::vector<DocumentSymbol> symbols() && { return std::move(symbols_); }

 private:
  DocumentSymbol symbol(std::string name, std::string detail, SymbolKind kind, int64_t line) const {
    const Range range = lineRange(document_, read_, line);
    return {std::move(name), std::move(detail), kind, range, range, std::nullopt};
  }

  const Document& document_;
  const DocumentReading& read_;
  std::vector<DocumentSymbol> symbols_;
  std::optional<size_t> pond_;  // the symbol of the pond whose vertices follow
};

}  // namespace

std::vector<DocumentSymbol> symbolsOf(const Document& document) {
  const std::optional<DocumentReading> read = readDocument(document);
  if (!read) return {};
  SymbolList list(document, *read);
  // Begins at 1, past the entry of `roles` that stands for no line.
  for (size_t line = 1; line < read->roles.size(); ++line) list.takeLine(static_cast<int64_t>(line));
  return std::move(list).symbols();
}

}  // namespace pondmap::lsp
