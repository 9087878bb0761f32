#include "lsp/lsp_check_features.h"

#include <optional>
#include <string>
#include <utility>

#include "check/check_diagnostics.h"
#include "check/check_fixes.h"
#include "common/canonical_text.h"
#include "lib/numbertext.h"

namespace pondmap::lsp {

namespace {

Diagnostic diagnosticOf(const Document& document, const check::Diagnostic& found) {
  static constexpr Severity kSeverities[] = {Severity::kError, Severity::kWarning,
                                             Severity::kInformation};  // a note as information
  return {rangeAt(document, found.line, found.column, found.endColumn),
          kSeverities[static_cast<size_t>(found.severity)],
          found.rule,
          found.message,
          {}};
}

}  // namespace

PublishedDiagnostics diagnosticsOf(const Document& document) {
  PublishedDiagnostics published{document.uri, std::nullopt, {}};
  std::vector<Diagnostic>& diagnostics = published.diagnostics;
  for (const check::Diagnostic& found :
       check::diagnoseBytes(document.text, fileNameOf(document), {}).diagnostics) {
    if (found.explains && !diagnostics.empty()) {
      diagnostics.back().related.push_back(
          {document.uri, rangeAt(document, found.line, found.column, found.endColumn), found.message});
      continue;
    }
    diagnostics.push_back(diagnosticOf(document, found));
  }
  return published;
}

std::vector<TextEdit> formattingOf(const Document& document) {
  const std::optional<Map> map = mapOf(document);
  if (!map) return {};
  std::string canonical = canonicalText(*map);
  if (canonical == document.text) return {};
  return {{wholeRange(document), std::move(canonical)}};
}

std::vector<CodeAction> codeActionsOf(const Document& document) {
  check::FixedMap fixed = check::fixMap(document.text);
  if (fixed.fixes.empty() || !fixed.readsCleanly) return {};
  std::string title = "Mend:";
  for (const check::Fix& fix : fixed.fixes)
    title += joined({" line ", std::to_string(fix.line), ", ", fix.what, ";"});
  title.pop_back();
  return {{std::move(title), document.uri, {{wholeRange(document), std::move(fixed.bytes)}}}};
}

}  // namespace pondmap::lsp
