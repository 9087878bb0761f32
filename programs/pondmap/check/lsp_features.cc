/*
 * Answers the language server's requests for diagnostics, formatting and mends as JSON. Each
 * answer is worked out afresh from the document's text, with no state kept between calls.
 * Formatting and mends both replace the whole document in one edit, and give an empty array where
 * there is nothing to offer.
 */
#include "lsp_features.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "canonical_text.h"
#include "check_diagnostics.h"
#include "check_fixes.h"
#include "distance.h"
#include "fatal.h"
#include "lsp_document.h"
#include "map_distances.h"
#include "map_inputs.h"
#include "map_lines.h"
#include "numbertext.h"
#include "pair_order.h"
#include "quote.h"

using json = nlohmann::json;

namespace {

json diagnosticJson(const LspDocument& document, const Diagnostic& found) {
  // Indexed by the value of Severity, so the order must follow the enum.
  static constexpr int kSeverities[] = {1, 2, 3};  // error, warning, note as information
  json diagnostic = {{"range", rangeOf(document, found.line, found.column, found.endColumn)},
                     {"severity", kSeverities[static_cast<size_t>(found.severity)]},
                     {"source", "pondmap"},
                     {"message", found.message}};
  if (!found.rule.empty()) diagnostic["code"] = found.rule;
  return diagnostic;
}

}  // namespace

json diagnosticsOf(const LspDocument& document) {
  json diagnostics = json::array();
  for (const Diagnostic& found : diagnoseBytes(document.text, nameOf(document), {}).diagnostics) {
    // A note joins the diagnostic pushed last, so the order of findings matters. One with nothing
    // before it is sent as a diagnostic of its own. The first push_back turns the missing member
    // into an array.
    if (found.explains && !diagnostics.empty()) {
      diagnostics.back()["relatedInformation"].push_back(
          {{"location",
            {{"uri", document.uri}, {"range", rangeOf(document, found.line, found.column, found.endColumn)}}},
           {"message", found.message}});
      continue;
    }
    diagnostics.push_back(diagnosticJson(document, found));
  }
  return {{"uri", document.uri}, {"diagnostics", diagnostics}};
}

json formattingOf(const LspDocument& document) {
  const std::optional<Map> map = mapOf(document);
  // The map must be tested first, since text that cannot be read has no canonical form.
  if (!map || canonicalText(*map) == document.text) return json::array();
  return json::array({{{"range", wholeRange(document)}, {"newText", canonicalText(*map)}}});
}

json codeActionsOf(const LspDocument& document) {
  const FixedMap fixed = fixMap(document.text);
  if (fixed.fixes.empty() || !fixed.readsCleanly) return json::array();
  std::string title = "Mend:";
  for (const Fix& fix : fixed.fixes)
    title += joined({" line ", std::to_string(fix.line), ", ", fix.what, ";"});
  title.pop_back();
  json edit = {
      {"changes",
       {{document.uri, json::array({{{"range", wholeRange(document)}, {"newText", fixed.bytes}}})}}}};
  // One action makes all the mends together.
  return json::array({{{"title", title}, {"kind", "quickfix"}, {"isPreferred", true}, {"edit", edit}}});
}
