// The requests on an open document, each answered by a feature: its params
// read, the feature asked (under the editor's settings, where it depends on
// them), its result written; and the capabilities they make.
#ifndef PONDMAP_LSP_REQUESTS_H_
#define PONDMAP_LSP_REQUESTS_H_

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "common/report.h"
#include "lsp/lsp_document.h"
#include "lsp/lsp_json.h"
#include "lsp/lsp_settings.h"

namespace pondmap::lsp {

// What a request on a document is answered under besides its params: the
// editor's settings, and the report that what the work says besides its
// answer goes to.
struct Asked {
  const EditorSettings& editor;
  Report& report;
};

// A method of a document: its params read into their type (InvalidParams
// where they cannot be), the feature asked, its result written.
using Feature = Json (*)(const Document& document, const Json& params, const Asked& asked);

// The requests on a document, each with the feature that answers it: rows
// of the server's one table of methods.
const std::map<std::string, Feature, std::less<>>& documentFeatures();

// The server's capabilities, as initialize answers them, positions counted
// in `encoding` ("utf-8" or "utf-16").
Json capabilitiesOf(const char* encoding);

}  // namespace pondmap::lsp

#endif  // PONDMAP_LSP_REQUESTS_H_
