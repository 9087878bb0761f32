// The Language Server Protocol's messages that pondmap's server takes and
// gives, as plain types: the features work with these, and only the
// protocol's JSON form (lsp_json) knows how they are written on the wire.
// Lines and characters count from 0, characters in the units the client
// and server agreed on (bytes, or UTF-16 code units).
#ifndef PONDMAP_LSP_PROTOCOL_H_
#define PONDMAP_LSP_PROTOCOL_H_

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pondmap::lsp {

// Params that lack what a method needs, or hold it as the wrong type: the
// request is answered with the protocol's InvalidParams error.
class InvalidParams : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A request that was well made but cannot be done (fmt leaves the map as
// it is, say): answered with the protocol's RequestFailed error and the
// reason, which the editor shows.
class RequestFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Position {
  int64_t line = 0;
  int64_t character = 0;
};

struct Range {
  Position start;
  Position end;
};

struct TextEdit {
  Range range;
  std::string newText;
};

// What the editor sends: a document opened, and a change to one (the whole
// text where the change has no range).
struct OpenedDocument {
  std::string uri;
  std::string text;
  int64_t version = 0;
};
struct ContentChange {
  std::optional<Range> range;
  std::string text;
};
struct ChangedDocument {
  std::string uri;
  int64_t version = 0;
  std::vector<ContentChange> changes;
};

// What the editor asks of a document, each request's params as its method
// has them: of the whole document (formatting, diagnostic, documentSymbol,
// foldingRange, semanticTokens), of the line of a position (hover,
// definition, documentHighlight), of a range (inlayHint), or of a range
// with the kinds of action wanted (codeAction; none: every kind).
struct DocumentRequest {
  std::string uri;
};
struct LineRequest {
  std::string uri;
  int64_t line = 0;
};
struct RangeRequest {
  std::string uri;
  Range range;
};
struct CodeActionRequest {
  std::string uri;
  Range range;
  std::optional<std::vector<std::string>> only;
};

// What the server says of a document.
enum class Severity { kError = 1, kWarning = 2, kInformation = 3 };

struct RelatedInformation {
  std::string uri;
  Range range;
  std::string message;
};

struct Diagnostic {
  Range range;
  Severity severity = Severity::kError;
  std::string code;  // the rule's name; none where empty
  std::string message;
  std::vector<RelatedInformation> related;  // the notes that explain it
};

struct PublishedDiagnostics {
  std::string uri;
  std::optional<int64_t> version;
  std::vector<Diagnostic> diagnostics;
};

// A mend offered: a quick fix for the diagnostics it mends, or every mend
// of the document at once.
struct CodeAction {
  enum class Kind { kQuickFix, kFixAll };
  std::string title;
  Kind kind = Kind::kQuickFix;
  std::string uri;
  std::vector<TextEdit> edits;
  std::vector<Diagnostic> diagnostics;  // what it mends
  bool preferred = false;               // the one to make without asking
};

struct Hover {
  std::string text;  // plain text
  Range range;
};

struct InlayHint {
  Position position;
  std::string label;
};

enum class SymbolKind { kVariable = 13, kConstant = 14, kArray = 18 };

// Lines an editor may fold away under the first: a section of paths, a
// pond's vertices.
// A place in a document, as go-to-definition answers.
struct Location {
  std::string uri;
  Range range;
};

// What the editor marks as belonging with the place asked about (kind Text).
struct DocumentHighlight {
  Range range;
};

// Semantic tokens in the protocol's relative encoding: five numbers a token
// (line and start from the token before, length, type, no modifiers).
struct SemanticTokens {
  std::vector<int64_t> data;
};

struct FoldingRange {
  int64_t startLine = 0;
  int64_t endLine = 0;
};

struct DocumentSymbol {
  std::string name;
  std::string detail;
  SymbolKind kind = SymbolKind::kVariable;
  Range range;           // all of it: a pond's reaches to its last vertex
  Range selectionRange;  // the line that names it
  // A symbol that holds others has its list, even an empty one.
  std::optional<std::vector<DocumentSymbol>> children;
};

}  // namespace pondmap::lsp

#endif  // PONDMAP_LSP_PROTOCOL_H_
