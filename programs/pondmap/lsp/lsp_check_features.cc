/*
 * Turns what check and fmt find in a document's text into the language server's answers:
 * diagnostics, a formatting edit and code actions. Each answer is worked out afresh from the
 * document and its settings, and an excluded document gets an empty one. Code actions build on
 * diagnosticsOf, so a quick fix carries the same diagnostics the editor is shown.
 */
#include "lsp/lsp_check_features.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "check/check_fixes.h"
#include "common/canonical_text.h"
#include "common/check_diagnostics.h"
#include "common/failure.h"
#include "fmt/fmt_command.h"
#include "lib/fatal.h"
#include "lib/numbertext.h"

namespace pondmap::lsp {

namespace {

Diagnostic diagnosticOf(const Document& document, const check::Diagnostic& found) {
  // Indexed by the numeric value of check's severity, so the entries must keep that enum's order,
  // and a severity added there needs one here.
  static constexpr Severity kSeverities[] = {Severity::kError, Severity::kWarning,
                                             Severity::kInformation};  // a note as information
  return {rangeAt(document, found.line, found.column, found.endColumn),
          kSeverities[static_cast<size_t>(found.severity)],
          found.rule,
          found.message,
          {}};
}

}  // namespace

PublishedDiagnostics diagnosticsOf(const Document& document, const DocumentSettings& settings) {
  PublishedDiagnostics published{document.uri, std::nullopt, {}};
  // The empty list still goes out under the document's URI: publishing it clears what the editor
  // showed before.
  if (settings.excluded) return published;
  std::vector<Diagnostic>& diagnostics = published.diagnostics;
  for (const check::Diagnostic& found :
       check::diagnoseBytes(document.text, fileNameOf(document), settings.choices).diagnostics) {
    // A finding that explains another hangs on the last diagnostic pushed, so this relies on the
    // order of check's list. With none pushed yet it becomes a diagnostic of its own and is not
    // lost.
    if (found.explains && !diagnostics.empty()) {
      diagnostics.back().related.push_back(
          {document.uri, rangeAt(document, found.line, found.column, found.endColumn), found.message});
      continue;
    }
    diagnostics.push_back(diagnosticOf(document, found));
  }
  return published;
}

std::vector<TextEdit> formattingOf(const Document& document, const DocumentSettings& settings,
                                   Report& report) {
  if (settings.excluded) return {};
  std::string canonical;
  QuietReport quiet;
  try {
    canonical = fmt::formattedBytes(document.text, fileNameOf(document), settings.choices,
                                    settings.fmtQuiet ? quiet : report);
  } catch (const FatalStopError&) {
    return {};  // a map ponddist stops on: its diagnostics say why
  } catch (const PondmapFailure& left) {
    throw RequestFailed(left.what());  // fmt leaves it as it is, and says why
  }
  // No edit for text already canonical, so formatting does not touch the document.
  if (canonical == document.text) return {};
  return {{wholeRange(document), std::move(canonical)}};
}

namespace {

TextEdit textEditOf(const Document& document, const check::Edit& edit) {
  if (edit.line == 0) return {wholeRange(document), edit.text};
  return {rangeAt(document, edit.line, 1, static_cast<int64_t>(edit.length) + 1), edit.text};
}

}  // namespace

std::vector<CodeAction> codeActionsOf(const Document& document, const Range& range,
                                      const DocumentSettings& settings) {
  if (settings.excluded) return {};
  const check::FixedMap fixed = check::fixMap(document.text);
  if (fixed.fixes.empty() || !fixed.readsCleanly) return {};
  const PublishedDiagnostics published = diagnosticsOf(document, settings);
  std::vector<CodeAction> actions;
  for (const check::Fix& fix : fixed.fixes) {
    std::vector<Diagnostic> mended;
    for (const Diagnostic& diagnostic : published.diagnostics) {
      if (diagnostic.range.start.line == fix.findingLine - 1 &&
          std::find(fix.rules.begin(), fix.rules.end(), diagnostic.code) != fix.rules.end()) {
        mended.push_back(diagnostic);
      }
    }
    // Compared by whole lines, both ends included, columns ignored: a cursor anywhere on the line
    // is enough. A fix that matched no published diagnostic gives false here and gets no quick
    // fix.
    const bool inRange = std::any_of(mended.begin(), mended.end(), [&range](const Diagnostic& diagnostic) {
      return diagnostic.range.start.line <= range.end.line && diagnostic.range.end.line >= range.start.line;
    });
    if (!inRange) continue;
    actions.push_back({joined({"Mend line ", std::to_string(fix.line), ": ", fix.what}),
                       CodeAction::Kind::kQuickFix,
                       document.uri,
                       {textEditOf(document, fix.edit)},
                       std::move(mended),
                       fixed.fixes.size() == 1});
  }
  std::vector<TextEdit> edits;
  // Edits applied together must not overlap, so these come from editsOf, one per line mended, and
  // not from each fix's own edit.
  for (const check::Edit& edit : check::editsOf(fixed)) edits.push_back(textEditOf(document, edit));
  const size_t mends = fixed.fixes.size();
  // Offered whatever the range, even where the loop above added no quick fix.
  actions.push_back({joined({"Mend all (", std::to_string(mends), mends == 1 ? " mend" : " mends", ")"}),
                     CodeAction::Kind::kFixAll,
                     document.uri,
                     std::move(edits),
                     {},
                     false});
  return actions;
}

}  // namespace pondmap::lsp
