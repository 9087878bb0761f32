// The requests on an open document, each answered by a feature: its params
// read, the feature asked (under the editor's settings, where it depends on
// them), its result written; and the capabilities they make.
#ifndef PONDMAP_LSP_REQUESTS_H_
#define PONDMAP_LSP_REQUESTS_H_

#include <string_view>

#include "common/report.h"
#include "lsp/lsp_document.h"
#include "lsp/lsp_json.h"
#include "lsp/lsp_settings.h"

namespace pondmap::lsp {

// What a feature's work says besides its answer goes to `report`.
using Feature = Json (*)(const Document& document, const Json& params, const EditorSettings& editor,
                         Report& report);

// The feature that answers `method`, or null for a method the server lacks.
Feature featureOf(std::string_view method);

// The server's capabilities, as initialize answers them, positions counted
// in `encoding` ("utf-8" or "utf-16").
Json capabilitiesOf(const char* encoding);

}  // namespace pondmap::lsp

#endif  // PONDMAP_LSP_REQUESTS_H_
