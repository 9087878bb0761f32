// How an editor finds its way about a file of bare numbers: each line
// coloured by what it is (semantic tokens), from a count to what it counts
// and from a path or vertex to its closest partner (go to definition), and
// the closest pair marked (document highlight).
#ifndef PONDMAP_LSP_NAVIGATION_H_
#define PONDMAP_LSP_NAVIGATION_H_

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "lsp/lsp_document.h"
#include "lsp/lsp_protocol.h"

namespace pondmap::lsp {

// The token types, by what a line is: the path count, a path, the pond
// count, a pond's vertex count, a vertex. Standard types, so that every
// colour scheme has a colour for each.
inline constexpr std::array<std::string_view, 5> kTokenTypes = {"keyword", "function", "namespace", "type",
                                                                "number"};

// A token for each line the map is read from, over its text from the first
// number to the line's end; none where ponddist stops on the document.
SemanticTokens semanticTokensOf(const Document& document);

// On line `line` (from 0): of the path count, the paths' lines; of the pond
// count, each pond's vertex count; of a vertex count, its vertices' lines;
// of a path, the vertex its smallest height is to, and of a vertex the path
// it is from (the pair the hover names). None elsewhere.
std::vector<Location> definitionsOf(const Document& document, int64_t line);

// On a path's or vertex's line (from 0): that line and its closest
// partner's; on any other line of the map: the map's closest pair.
std::vector<DocumentHighlight> highlightsOf(const Document& document, int64_t line);

}  // namespace pondmap::lsp

#endif  // PONDMAP_LSP_NAVIGATION_H_
