// The protocol's JSON form: the JSON-RPC envelope of each message, the
// params a method needs read into the protocol's types (refused with
// InvalidParams where they lack what it needs, or hold the wrong type), and
// the server's answers written out. Only the server's own units see JSON;
// the features work with lsp_protocol's types.
#ifndef PONDMAP_LSP_JSON_H_
#define PONDMAP_LSP_JSON_H_

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/lsp_protocol.h"

namespace pondmap::lsp {

using Json = nlohmann::json;

// The JSON-RPC and protocol error codes the server answers with.
enum ErrorCode : int {
  kParseError = -32700,
  kInvalidRequest = -32600,
  kMethodNotFound = -32601,
  kInvalidParams = -32602,
  kInternalError = -32603,
  kServerNotInitialized = -32002,
  kRequestFailed = -32803,
};

// One message as JSON-RPC frames it.
struct Envelope {
  enum class Kind {
    kRequest,       // a method with an id: to be answered
    kNotification,  // a method without one
    kResponse,      // an answer to a request of ours (the server sends none)
    kBad,           // no message the server can take: `error` and `problem` say why
  };
  Kind kind = Kind::kBad;
  Json id;  // the request's, or null
  std::string method;
  Json params = Json::object();
  ErrorCode error = kInvalidRequest;
  std::string problem;
};

// The message `body` holds. Deeper nesting than any message of the
// protocol has is refused before the text is parsed.
Envelope envelopeOf(std::string_view body);

// The server's messages, as they go on the wire.
std::string responseText(const Json& id, const Json& result);
std::string refusalText(const Json& id, ErrorCode code, std::string_view message);
std::string notificationText(std::string_view method, const Json& params);

// Reading params.
const Json& member(const Json& object, const char* key);
std::string textMember(const Json& object, const char* key);
// An integer member, as positions and versions are; a number that is no
// integer, or beyond what 64 bits hold, is refused rather than converted.
int64_t integerMember(const Json& object, const char* key);
// Whether `list` (where it is an array) holds the string `wanted`.
bool holds(const Json* list, std::string_view wanted);
// The value at `path` of nested objects, or none.
const Json* lookUp(const Json& object, std::initializer_list<const char*> path);

std::string documentUriOf(const Json& params);  // textDocument.uri
Position positionOf(const Json& position);
Range rangeOf(const Json& range);
OpenedDocument openedDocumentOf(const Json& params);
ChangedDocument changedDocumentOf(const Json& params);
DocumentRequest documentRequestOf(const Json& params);
LineRequest lineRequestOf(const Json& params);  // position.line
RangeRequest rangeRequestOf(const Json& params);
CodeActionRequest codeActionRequestOf(const Json& params);  // context.only, where it is a list

// Writing results.
Json toJson(const Range& range);
Json toJson(const PublishedDiagnostics& published);
Json toJson(const std::vector<TextEdit>& edits);
Json toJson(const std::vector<CodeAction>& actions);
Json toJson(const std::optional<Hover>& hover);
Json toJson(const std::vector<InlayHint>& hints);
Json toJson(const std::vector<DocumentSymbol>& symbols);
Json toJson(const std::vector<FoldingRange>& ranges);
Json toJson(const std::vector<Location>& locations);
Json toJson(const std::vector<DocumentHighlight>& highlights);
Json toJson(const SemanticTokens& tokens);

}  // namespace pondmap::lsp

#endif  // PONDMAP_LSP_JSON_H_
