/*
 * Turns the body of a message into an envelope, and the server's results into framed messages. A
 * body is checked for nesting, parsed, and sorted into request, notification, response or bad; a
 * bad one comes back as a value carrying its error, not as an exception. The readers of params
 * rest on `member`, which throws InvalidParams, so a failure deep inside a range or position ends
 * the whole reading. Going out, the `toJson` overloads build the values, and responseText,
 * refusalText and notificationText wrap them in the JSON-RPC fields and frame them. Nothing is
 * kept between calls.
 */
#include "lsp/lsp_json.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "lsp/lsp_transport.h"

namespace pondmap::lsp {

namespace {

// Arrays and objects within each other: an editor's messages take fewer
// than ten.
constexpr size_t kDeepestNesting = 64;

// The kind stays at the envelope's default, kBad. Without an id given, the refusal carries null.
Envelope refused(ErrorCode error, std::string problem, Json id = nullptr) {
  Envelope bad;
  bad.id = std::move(id);
  bad.error = error;
  bad.problem = std::move(problem);
  return bad;
}

// The envelope of a message that is a JSON object.
Envelope envelopeOfObject(Json message) {
  const auto id = message.find("id");
  const bool isRequest = id != message.end();
  // An id of null is present all the same and is refused here, so {"id": null, "method": "x"} does
  // not pass for a notification. The refusal then carries a null id, not the one given.
  if (isRequest && !id->is_number_integer() && !id->is_string()) {
    return refused(kInvalidRequest, "the id must be an integer or a string");
  }
  Envelope envelope;
  envelope.id = isRequest ? *id : Json(nullptr);
  const auto method = message.find("method");
  if (method == message.end()) {
    // A response to a request of ours; the server sends none, so there is
    // nothing to match it with.
    if (isRequest && (message.contains("result") || message.contains("error"))) {
      envelope.kind = Envelope::Kind::kResponse;
      return envelope;
    }
    // The id has passed its check by now, so refusals from here on carry it and the client can
    // match them to its request; it is null where the message had none.
    return refused(kInvalidRequest, "the message has no method", envelope.id);
  }
  if (!method->is_string()) return refused(kInvalidRequest, "the method must be a string", envelope.id);
  envelope.kind = isRequest ? Envelope::Kind::kRequest : Envelope::Kind::kNotification;
  envelope.method = method->get<std::string>();
  const auto params = message.find("params");
  // Moved out, as `message` is this function's own value. Absent params leave the envelope's
  // default, an empty object, so `member` later complains of a missing key and not of a value that
  // is no object.
  if (params != message.end()) envelope.params = std::move(*params);
  return envelope;
}

// Every text sent is valid UTF-8 already; replace, never throw, should any
// not be.
std::string wireText(const Json& message) {
  // The -1 writes everything on one line without indentation, and the false leaves characters
  // beyond ASCII unescaped; the handler puts U+FFFD in place of bytes that are not UTF-8.
  return framed(message.dump(-1, ' ', false, Json::error_handler_t::replace));
}

Json toJson(const Position& position) { return {{"line", position.line}, {"character", position.character}}; }

Json toJson(const TextEdit& edit) { return {{"range", toJson(edit.range)}, {"newText", edit.newText}}; }

Json toJson(const Diagnostic& diagnostic) {
  Json written = {{"range", toJson(diagnostic.range)},
                  {"severity", static_cast<int>(diagnostic.severity)},
                  {"source", "pondmap"},
                  {"message", diagnostic.message}};
  // An empty code means there is none, and the member is left out rather than sent empty.
  if (!diagnostic.code.empty()) written["code"] = diagnostic.code;
  for (const RelatedInformation& related : diagnostic.related) {
    // The first push_back turns the null that operator[] inserts into an array; with nothing
    // related, the member does not appear at all.
    written["relatedInformation"].push_back(
        {{"location", {{"uri", related.uri}, {"range", toJson(related.range)}}},
         {"message", related.message}});
  }
  return written;
}

// The edits go under the one URI the action names, since `changes` maps each URI to its edits. An
// action that is not preferred, or answers no diagnostics, goes without those members.
Json toJson(const CodeAction& action) {
  Json written = {{"title", action.title},
                  {"kind", action.kind == CodeAction::Kind::kQuickFix ? "quickfix" : "source.fixAll"},
                  {"edit", {{"changes", {{action.uri, toJson(action.edits)}}}}}};
  if (action.preferred) written["isPreferred"] = true;
  for (const Diagnostic& diagnostic : action.diagnostics)
    written["diagnostics"].push_back(toJson(diagnostic));
  return written;
}

Json toJson(const InlayHint& hint) {
  return {{"position", toJson(hint.position)}, {"label", hint.label}, {"paddingLeft", true}};
}

Json toJson(const DocumentSymbol& symbol) {
  Json written = {{"name", symbol.name},
                  {"detail", symbol.detail},
                  {"kind", static_cast<int>(symbol.kind)},
                  {"range", toJson(symbol.range)},
                  {"selectionRange", toJson(symbol.selectionRange)}};
  // Recurses through the overload for vectors and arrayOf back to this function. Children that are
  // present but empty are written as [], so a pond without vertices still differs from a path,
  // which has no such member.
  if (symbol.children) written["children"] = toJson(*symbol.children);
  return written;
}

// An item's toJson that lives in this unnamed namespace has to be declared above this template:
// lookup by the argument's type, made when the template is used, does not reach into an unnamed
// namespace.
template <typename Item>
Json arrayOf(const std::vector<Item>& items) {
  // Made an array from the start, so that an empty list is written as [] and not as null.
  Json array = Json::array();
  for (const Item& item : items) array.push_back(toJson(item));
  return array;
}

}  // namespace

// The checks depend on their order: envelopeOfObject takes it for granted that it is given an
// object. A body of `{` is refused with kParseError, while `[1]` parses and is refused with
// kInvalidRequest.
Envelope envelopeOf(std::string_view body) {
  // No message of the protocol nests nearly so deep; a deeper one would
  // only make the parser and whatever walks the values recurse to the end
  // of the stack.
  if (nestingOf(body) > kDeepestNesting) {
    return refused(kInvalidRequest, "the message nests deeper than any of the protocol");
  }
  // The false turns the parser's exceptions off: text that is no JSON gives a discarded value,
  // which has to be tested for before the message is used.
  Json message = Json::parse(body, nullptr, false);
  if (message.is_discarded()) return refused(kParseError, "the message is not JSON");
  if (!message.is_object()) return refused(kInvalidRequest, "the message is not an object");
  return envelopeOfObject(std::move(message));
}

std::string responseText(const Json& id, const Json& result) {
  return wireText({{"jsonrpc", "2.0"}, {"id", id}, {"result", result}});
}

std::string refusalText(const Json& id, ErrorCode code, std::string_view message) {
  return wireText({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

std::string notificationText(std::string_view method, const Json& params) {
  return wireText({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
}

// The reference leads into `object`, which has to outlive it. A key whose value is null counts as
// found; the typed readers below then refuse it for its type.
const Json& member(const Json& object, const char* key) {
  if (!object.is_object()) throw InvalidParams(std::string("an object holding \"") + key + "\" is needed");
  const auto found = object.find(key);
  if (found == object.end()) throw InvalidParams(std::string("\"") + key + "\" is missing");
  return *found;
}

std::string textMember(const Json& object, const char* key) {
  const Json& value = member(object, key);
  if (!value.is_string()) throw InvalidParams(std::string("\"") + key + "\" must be a string");
  return value.get<std::string>();
}

int64_t integerMember(const Json& object, const char* key) {
  const Json& value = member(object, key);
  // Asked first, because is_number_integer holds for unsigned numbers too. The parser keeps
  // integers without a minus sign as unsigned, so one above the signed range is capped:
  // 9223372036854775808 gives 9223372036854775807, where a plain cast would turn negative. A
  // number too large for 64 bits is parsed as floating point and refused below, as 2.0 is.
  if (value.is_number_unsigned()) {
    return static_cast<int64_t>(
        std::min<uint64_t>(value.get<uint64_t>(), std::numeric_limits<int64_t>::max()));
  }
  if (!value.is_number_integer()) throw InvalidParams(std::string("\"") + key + "\" must be an integer");
  return value.get<int64_t>();
}

// Takes a pointer so that what lookUp returns can be handed in as it is: a null pointer holds
// nothing.
bool holds(const Json* list, std::string_view wanted) {
  if (list == nullptr || !list->is_array()) return false;
  return std::any_of(list->begin(), list->end(), [wanted](const Json& item) {
    return item.is_string() && item.get<std::string>() == wanted;
  });
}

// The lenient counterpart of `member`, for parts that may be absent: a missing key, or a value on
// the way that is no object, gives null and does not throw. The pointer leads into `object`; an
// empty path gives `object` itself.
const Json* lookUp(const Json& object, std::initializer_list<const char*> path) {
  const Json* at = &object;
  for (const char* key : path) {
    if (!at->is_object()) return nullptr;
    const auto found = at->find(key);
    if (found == at->end()) return nullptr;
    at = &*found;
  }
  return at;
}

std::string documentUriOf(const Json& params) { return textMember(member(params, "textDocument"), "uri"); }

DocumentRequest documentRequestOf(const Json& params) { return {documentUriOf(params)}; }

// A position without `character` is accepted, as only its line is read.
LineRequest lineRequestOf(const Json& params) {
  return {documentUriOf(params), integerMember(member(params, "position"), "line")};
}

RangeRequest rangeRequestOf(const Json& params) {
  return {documentUriOf(params), rangeOf(member(params, "range"))};
}

CodeActionRequest codeActionRequestOf(const Json& params) {
  CodeActionRequest request{documentUriOf(params), rangeOf(member(params, "range")), std::nullopt};
  // A list of kinds asked for; anything else asks for none in particular.
  if (const Json* only = lookUp(params, {"context", "only"}); only != nullptr && only->is_array()) {
    // Set before the loop, so that an empty list, or one without strings, stays distinct from no
    // list at all.
    request.only.emplace();
    for (const Json& kind : *only) {
      if (kind.is_string()) request.only->push_back(kind.get<std::string>());
    }
  }
  return request;
}

// Negative numbers pass here; offsetOf takes a negative line for the start of the text.
Position positionOf(const Json& position) {
  return {integerMember(position, "line"), integerMember(position, "character")};
}

Range rangeOf(const Json& range) {
  return {positionOf(member(range, "start")), positionOf(member(range, "end"))};
}

OpenedDocument openedDocumentOf(const Json& params) {
  const Json& item = member(params, "textDocument");
  return {textMember(item, "uri"), textMember(item, "text"), integerMember(item, "version")};
}

ChangedDocument changedDocumentOf(const Json& params) {
  const Json& item = member(params, "textDocument");
  ChangedDocument changed{textMember(item, "uri"), 0, {}};
  const Json& changes = member(params, "contentChanges");
  if (!changes.is_array()) throw InvalidParams("\"contentChanges\" must be an array");
  // The order of the array is kept, since each range counts in the text as the changes before it
  // left it.
  for (const Json& change : changes) {
    std::string text = textMember(change, "text");
    std::optional<Range> range;
    // A change without a range replaces the whole text. A range that is present but null is
    // refused by rangeOf, not taken for an absent one.
    if (change.contains("range")) range = rangeOf(member(change, "range"));
    changed.changes.push_back({range, std::move(text)});
  }
  changed.version = integerMember(item, "version");
  return changed;
}

Json toJson(const Range& range) { return {{"start", toJson(range.start)}, {"end", toJson(range.end)}}; }

Json toJson(const PublishedDiagnostics& published) {
  Json params = {{"uri", published.uri}, {"diagnostics", arrayOf(published.diagnostics)}};
  if (published.version) params["version"] = *published.version;
  return params;
}

Json toJson(const std::vector<TextEdit>& edits) { return arrayOf(edits); }

Json toJson(const std::vector<CodeAction>& actions) { return arrayOf(actions); }

Json toJson(const std::optional<Hover>& hover) {
  // Written as a null result: the request still gets its response, with nothing to show.
  if (!hover) return nullptr;
  return {{"contents", {{"kind", "plaintext"}, {"value", hover->text}}}, {"range", toJson(hover->range)}};
}

Json toJson(const std::vector<InlayHint>& hints) { return arrayOf(hints); }

Json toJson(const std::vector<DocumentSymbol>& symbols) { return arrayOf(symbols); }

Json toJson(const std::vector<FoldingRange>& ranges) {
  Json array = Json::array();
  for (const FoldingRange& range : ranges)
    array.push_back({{"startLine", range.startLine}, {"endLine", range.endLine}, {"kind", "region"}});
  return array;
}

Json toJson(const std::vector<Location>& locations) {
  Json array = Json::array();
  for (const Location& location : locations)
    array.push_back({{"uri", location.uri}, {"range", toJson(location.range)}});
  return array;
}

Json toJson(const std::vector<DocumentHighlight>& highlights) {
  Json array = Json::array();
  for (const DocumentHighlight& highlight : highlights)
    array.push_back({{"range", toJson(highlight.range)}, {"kind", 1}});
  return array;
}

Json toJson(const SemanticTokens& tokens) { return {{"data", tokens.data}}; }

}  // namespace pondmap::lsp
