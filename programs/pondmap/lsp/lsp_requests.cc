#include "lsp/lsp_requests.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "lsp/lsp_check_features.h"
#include "lsp/lsp_map_features.h"
#include "lsp/lsp_navigation.h"

namespace pondmap::lsp {

namespace {

Json formatting(const Document& document, const Json& /*params*/, const EditorSettings& editor,
                Report& report) {
  return toJson(formattingOf(document, settingsOf(document, editor), report));
}

// Whether the client's `only` (the kinds it asks for, each standing for
// the kinds under it too: "source" for "source.fixAll") takes `kind`.
bool asksFor(const Json* only, std::string_view kind) {
  if (only == nullptr || !only->is_array()) return true;
  return std::any_of(only->begin(), only->end(), [kind](const Json& item) {
    if (!item.is_string()) return false;
    const std::string& asked = item.get_ref<const std::string&>();
    return kind == asked || (kind.starts_with(asked) && kind[asked.size()] == '.');
  });
}

Json codeActions(const Document& document, const Json& params, const EditorSettings& editor,
                 Report& /*report*/) {
  const Json* only = lookUp(params, {"context", "only"});
  std::vector<CodeAction> actions =
      codeActionsOf(document, rangeOf(member(params, "range")), settingsOf(document, editor));
  std::erase_if(actions, [only](const CodeAction& action) {
    return !asksFor(only, action.kind == CodeAction::Kind::kQuickFix ? "quickfix" : "source.fixAll");
  });
  return toJson(actions);
}

// The diagnostics the client pulls: the same as those pushed.
Json diagnostics(const Document& document, const Json& /*params*/, const EditorSettings& editor,
                 Report& /*report*/) {
  return {{"kind", "full"},
          {"items", toJson(diagnosticsOf(document, settingsOf(document, editor)))["diagnostics"]}};
}

Json hover(const Document& document, const Json& params, const EditorSettings& /*editor*/,
           Report& /*report*/) {
  return toJson(hoverOf(document, integerMember(member(params, "position"), "line")));
}

// The hints of the lines `params`'s range covers.
Json inlayHints(const Document& document, const Json& params, const EditorSettings& /*editor*/,
                Report& /*report*/) {
  const Range range = rangeOf(member(params, "range"));
  std::vector<InlayHint> hints = inlayHintsOf(document);
  std::erase_if(hints, [&range](const InlayHint& hint) {
    return hint.position.line < range.start.line || hint.position.line > range.end.line;
  });
  return toJson(hints);
}

Json symbols(const Document& document, const Json& /*params*/, const EditorSettings& /*editor*/,
             Report& /*report*/) {
  return toJson(symbolsOf(document));
}

Json foldingRanges(const Document& document, const Json& /*params*/, const EditorSettings& /*editor*/,
                   Report& /*report*/) {
  return toJson(foldingRangesOf(document));
}

Json semanticTokens(const Document& document, const Json& /*params*/, const EditorSettings& /*editor*/,
                    Report& /*report*/) {
  return toJson(semanticTokensOf(document));
}

Json definition(const Document& document, const Json& params, const EditorSettings& /*editor*/,
                Report& /*report*/) {
  return toJson(definitionsOf(document, integerMember(member(params, "position"), "line")));
}

Json highlights(const Document& document, const Json& params, const EditorSettings& /*editor*/,
                Report& /*report*/) {
  return toJson(highlightsOf(document, integerMember(member(params, "position"), "line")));
}

const std::map<std::string, Feature, std::less<>> kFeatures = {
    {"textDocument/formatting", formatting},      {"textDocument/codeAction", codeActions},
    {"textDocument/diagnostic", diagnostics},     {"textDocument/hover", hover},
    {"textDocument/inlayHint", inlayHints},       {"textDocument/documentSymbol", symbols},
    {"textDocument/foldingRange", foldingRanges}, {"textDocument/semanticTokens/full", semanticTokens},
    {"textDocument/definition", definition},      {"textDocument/documentHighlight", highlights},
};

}  // namespace

Feature featureOf(std::string_view method) {
  const auto found = kFeatures.find(method);
  return found != kFeatures.end() ? found->second : nullptr;
}

Json capabilitiesOf(const char* encoding) {
  return {{"positionEncoding", encoding},
          {"textDocumentSync", {{"openClose", true}, {"change", 1}}},
          {"documentFormattingProvider", true},
          {"codeActionProvider", {{"codeActionKinds", {"quickfix", "source.fixAll"}}}},
          {"hoverProvider", true},
          {"inlayHintProvider", true},
          {"documentSymbolProvider", true},
          {"foldingRangeProvider", true},
          {"diagnosticProvider", {{"interFileDependencies", false}, {"workspaceDiagnostics", false}}},
          {"semanticTokensProvider",
           {{"legend", {{"tokenTypes", kTokenTypes}, {"tokenModifiers", Json::array()}}}, {"full", true}}},
          {"definitionProvider", true},
          {"documentHighlightProvider", true}};
}

}  // namespace pondmap::lsp
