/*
 * Binds each document method to a function that reads its params, asks the feature and writes the
 * result as JSON. The server finds a row by method name, looks up the open document and calls the
 * row's function, which is an instance of `bound`. Features that depend on settings have them
 * worked out for the document at each request, so a change of the editor's settings holds from the
 * next request on. Errors are not caught here: they pass to the server, which turns them into the
 * protocol's error answers.
 */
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

// A result as the protocol writes it: as it is where it is JSON already.
Json answerOf(Json json) { return json; }
// Taken for every result that is not Json itself; for Json both overloads fit equally well and the
// plain function wins, so diagnostics() is not converted twice.
template <typename Result>
Json answerOf(const Result& result) {
  return toJson(result);
}

// A feature bound to the type of its method's params, as clangd binds its
// handlers: each method is one row of the table below, and no feature
// reads JSON.
template <typename Params, Params (*read)(const Json&), auto answer>
Json bound(const Document& document, const Json& params, const Asked& asked) {
  // The reader and the feature are template arguments, so each instance is a plain function that
  // fits the Feature pointer. Params that cannot be read throw before the feature is called.
  return answerOf(answer(document, read(params), asked));
}

std::vector<TextEdit> formatting(const Document& document, const DocumentRequest& /*request*/,
                                 const Asked& asked) {
  // The report goes along because formatting may have something to say besides its edits; the
  // server sends that on to the editor as messages.
  return formattingOf(document, settingsOf(document, asked.editor), asked.report);
}

// Whether the client's `only` (the kinds it asks for, each standing for
// the kinds under it too: "source" for "source.fixAll") takes `kind`.
bool asksFor(const std::optional<std::vector<std::string>>& only, std::string_view kind) {
  // No list takes every kind, but an empty list takes none.
  if (!only) return true;
  return std::any_of(only->begin(), only->end(), [kind](const std::string& asked) {
    // The dot keeps a match to whole parts of the name: "source" takes "source.fixAll", "sour"
    // does not. Equality is tested first, so at the index `asked` is a proper prefix and the
    // character after it exists.
    return kind == asked || (kind.starts_with(asked) && kind[asked.size()] == '.');
  });
}

std::vector<CodeAction> codeActions(const Document& document, const CodeActionRequest& request,
                                    const Asked& asked) {
  std::vector<CodeAction> actions =
      codeActionsOf(document, request.range, settingsOf(document, asked.editor));
  // The two names must stay the ones capabilitiesOf announces, as clients filter by them.
  std::erase_if(actions, [&request](const CodeAction& action) {
    return !asksFor(request.only, action.kind == CodeAction::Kind::kQuickFix ? "quickfix" : "source.fixAll");
  });
  return actions;
}

// The diagnostics the client pulls: the same as those pushed.
Json diagnostics(const Document& document, const DocumentRequest& /*request*/, const Asked& asked) {
  // toJson writes the whole published message, with its uri; a pull wants only the list inside it.
  // The kind is "full" because the complete list is sent each time.
  return {{"kind", "full"},
          {"items", toJson(diagnosticsOf(document, settingsOf(document, asked.editor)))["diagnostics"]}};
}

std::optional<Hover> hover(const Document& document, const LineRequest& request, const Asked& /*asked*/) {
  return hoverOf(document, request.line);
}

// The hints of the lines the request's range covers.
std::vector<InlayHint> inlayHints(const Document& document, const RangeRequest& request,
                                  const Asked& /*asked*/) {
  std::vector<InlayHint> hints = inlayHintsOf(document);
  std::erase_if(hints, [&request](const InlayHint& hint) {
    return hint.position.line < request.range.start.line || hint.position.line > request.range.end.line;
  });
  return hints;
}

std::vector<DocumentSymbol> symbols(const Document& document, const DocumentRequest& /*request*/,
                                    const Asked& /*asked*/) {
  return symbolsOf(document);
}

std::vector<FoldingRange> foldingRanges(const Document& document, const DocumentRequest& /*request*/,
                                        const Asked& /*asked*/) {
  return foldingRangesOf(document);
}

SemanticTokens semanticTokens(const Document& document, const DocumentRequest& /*request*/,
                              const Asked& /*asked*/) {
  return semanticTokensOf(document);
}

std::vector<Location> definition(const Document& document, const LineRequest& request,
                                 const Asked& /*asked*/) {
  return definitionsOf(document, request.line);
}

std::vector<DocumentHighlight> highlights(const Document& document, const LineRequest& request,
                                          const Asked& /*asked*/) {
  return highlightsOf(document, request.line);
}

// A new method needs a row here and its entry in capabilitiesOf, from which clients learn what to
// ask for. The function named last must take the document, the params type named first and Asked,
// in that order.
const std::map<std::string, Feature, std::less<>> kFeatures = {
    {"textDocument/formatting", bound<DocumentRequest, documentRequestOf, formatting>},
    {"textDocument/codeAction", bound<CodeActionRequest, codeActionRequestOf, codeActions>},
    {"textDocument/diagnostic", bound<DocumentRequest, documentRequestOf, diagnostics>},
    {"textDocument/hover", bound<LineRequest, lineRequestOf, hover>},
    {"textDocument/inlayHint", bound<RangeRequest, rangeRequestOf, inlayHints>},
    {"textDocument/documentSymbol", bound<DocumentRequest, documentRequestOf, symbols>},
    {"textDocument/foldingRange", bound<DocumentRequest, documentRequestOf, foldingRanges>},
    {"textDocument/semanticTokens/full", bound<DocumentRequest, documentRequestOf, semanticTokens>},
    {"textDocument/definition", bound<LineRequest, lineRequestOf, definition>},
    {"textDocument/documentHighlight", bound<LineRequest, lineRequestOf, highlights>},
};

}  // namespace

// The table lives as long as the program, so the reference stays valid; the server copies the rows
// into its own table on first use.
const std::map<std::string, Feature, std::less<>>& documentFeatures() { return kFeatures; }

// The encoding must be the one the server builds its documents with, or client and server would
// count characters differently on lines with text beyond ASCII. The token legend is kTokenTypes
// itself, so its order is what gives the numbers in semantic tokens their meaning.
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
