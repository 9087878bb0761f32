// What the language server says of one map file's text, in the protocol's
// terms: check's diagnostics (their notes as related information), fmt's
// form as the document's formatting, check --fix's mends as a code action,
// distances on hover and as inlay hints, and the paths and ponds as the
// document's symbols.
#ifndef PONDMAP_LSP_FEATURES_H_
#define PONDMAP_LSP_FEATURES_H_

#include <cstdint>
#include <nlohmann/json.hpp>

#include "lsp_document.h"

// The params of textDocument/publishDiagnostics.
nlohmann::json diagnosticsOf(const LspDocument& document);

// The TextEdits of textDocument/formatting: none where the text is canonical
// already or cannot be read.
nlohmann::json formattingOf(const LspDocument& document);

// The CodeActions of textDocument/codeAction: check --fix's mends, where
// there are any and they let the file read.
nlohmann::json codeActionsOf(const LspDocument& document);

// The Hover of textDocument/hover on line `line` (from 0): a path's or a
// vertex's smallest distance and the pair that gives it; null elsewhere.
nlohmann::json hoverOf(const LspDocument& document, int64_t line);

// The InlayHints of textDocument/inlayHint: each vertex line's smallest
// distance, at its end.
nlohmann::json inlayHintsOf(const LspDocument& document);

// The DocumentSymbols of textDocument/documentSymbol: the paths and ponds.
nlohmann::json symbolsOf(const LspDocument& document);

#endif  // PONDMAP_LSP_FEATURES_H_
