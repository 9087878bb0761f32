// What the language server says of the map a document holds: its
// distances on hover and as inlay hints, and its paths and ponds as the
// document's symbols. Each works from the lines as the reader walked them,
// so a line is a path or a vertex exactly where ponddist reads one.
#ifndef PONDMAP_LSP_MAP_FEATURES_H_
#define PONDMAP_LSP_MAP_FEATURES_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "lib/pair_order.h"
#include "lsp/lsp_document.h"
#include "lsp/lsp_protocol.h"

namespace pondmap::lsp {

// A path's smallest height over the map's vertices, and the pair that
// gives it, as pondmap closest finds the first among equals; none where the
// map has no vertex.
struct ClosestVertex {
  PairIndex pair;
  double height;
};
std::optional<ClosestVertex> closestVertexOf(const Map& map, size_t path);

// On line `line` (from 0): a path's or a vertex's smallest distance and the
// pair that gives it, or what a count counts and on which lines; none on a
// line past the map, or where ponddist stops on it.
std::optional<Hover> hoverOf(const Document& document, int64_t line);

// The paths' lines under their count, and each pond's vertex lines under
// its vertex count.
std::vector<FoldingRange> foldingRangesOf(const Document& document);

// Each vertex line's smallest distance, at its end.
std::vector<InlayHint> inlayHintsOf(const Document& document);

// The paths, and the ponds with their vertices.
std::vector<DocumentSymbol> symbolsOf(const Document& document);

}  // namespace pondmap::lsp

#endif  // PONDMAP_LSP_MAP_FEATURES_H_
