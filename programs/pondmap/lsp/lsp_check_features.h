// What the language server says of a map file's text as check and fmt see
// it: check's diagnostics (their notes as related information), fmt's form
// as the document's formatting, and check --fix's mends as code actions.
#ifndef PONDMAP_LSP_CHECK_FEATURES_H_
#define PONDMAP_LSP_CHECK_FEATURES_H_

#include <vector>

#include "common/report.h"
#include "lsp/lsp_document.h"
#include "lsp/lsp_protocol.h"
#include "lsp/lsp_settings.h"

namespace pondmap::lsp {

// The diagnostics to publish for the document, under its settings: none
// where they exclude it.
PublishedDiagnostics diagnosticsOf(const Document& document, const DocumentSettings& settings);

// The formatting: none where the text is canonical already or cannot be
// read. What fmt says of what it drops goes to `report`, unless the
// project's settings make fmt quiet.
std::vector<TextEdit> formattingOf(const Document& document, const DocumentSettings& settings,
                                   Report& report);

// check --fix's mends, where there are any and they let the file read: a
// quick fix for each finding `range` touches that a mend mends (its edit
// alone), and one action making every mend, an edit per line mended. None
// where the settings exclude the document.
std::vector<CodeAction> codeActionsOf(const Document& document, const Range& range,
                                      const DocumentSettings& settings);

}  // namespace pondmap::lsp

#endif  // PONDMAP_LSP_CHECK_FEATURES_H_
