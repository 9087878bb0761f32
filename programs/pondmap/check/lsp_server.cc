#include "lsp_server.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "lsp_document.h"
#include "lsp_documents.h"
#include "lsp_features.h"
#include "lsp_framing.h"
#include "lsp_params.h"
#include "output.h"

using json = nlohmann::json;

namespace {

// Arrays and objects within each other: an editor's messages take fewer
// than ten.
constexpr size_t kDeepestNesting = 64;

// What the server holds of the documents open (lsp_documents.h).
constexpr size_t kMostDocumentBytes = size_t{128} << 20;
constexpr size_t kMostDocuments = 1000;

// The JSON-RPC and protocol error codes the server answers with.
enum ErrorCode : int {
  kParseError = -32700,
  kInvalidRequest = -32600,
  kMethodNotFound = -32601,
  kInvalidParams = -32602,
  kInternalError = -32603,
  kServerNotInitialized = -32002,
};

class LanguageServer {
 public:
  explicit LanguageServer(const LanguageServerStreams& streams) : streams_(streams) {}

  int run() {
    MessageReader reader(streams_.read);
    std::string body, problem;
    for (;;) {
      switch (reader.next(body, problem)) {
        case MessageReader::Status::kEnd:
          return shutDown_ ? 0 : 1;
        case MessageReader::Status::kBad:
          refuse(nullptr, kParseError, problem);
          break;
        case MessageReader::Status::kMessage:
          if (const std::optional<int> status = handle(body)) return *status;
          break;
      }
      if (gone_) return 1;
    }
  }

 private:
  void send(const json& message) {
    if (gone_) return;
    // Every text sent is valid UTF-8 already; replace, never throw, should
    // any not be.
    gone_ = !streams_.write(framed(message.dump(-1, ' ', false, json::error_handler_t::replace)));
  }
  void respond(const json& id, json result) {
    send({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
  }
  void refuse(const json& id, int code, std::string_view message) {
    send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
  }
  void notify(const char* method, json params) {
    send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
  }

  // Handle one message; the exit status once it is the exit notification.
  std::optional<int> handle(const std::string& body) {
    // No message of the protocol nests nearly so deep; a deeper one would
    // only make the parser and whatever walks the values recurse to the
    // end of the stack.
    if (nestingOf(body) > kDeepestNesting) {
      return refuse(nullptr, kInvalidRequest, "the message nests deeper than any of the protocol"),
             std::nullopt;
    }
    const json message = json::parse(body, nullptr, false);
    if (message.is_discarded()) return refuse(nullptr, kParseError, "the message is not JSON"), std::nullopt;
    if (!message.is_object())
      return refuse(nullptr, kInvalidRequest, "the message is not an object"), std::nullopt;
    const auto id = message.find("id");
    const bool isRequest = id != message.end();
    if (isRequest && !id->is_number_integer() && !id->is_string()) {
      return refuse(nullptr, kInvalidRequest, "the id must be an integer or a string"), std::nullopt;
    }
    const auto method = message.find("method");
    if (method == message.end()) {
      // A response to a request of ours; the server sends none, so there is
      // nothing to match it with.
      if (isRequest && (message.contains("result") || message.contains("error"))) return std::nullopt;
      return refuse(isRequest ? *id : json(nullptr), kInvalidRequest, "the message has no method"),
             std::nullopt;
    }
    if (!method->is_string()) {
      return refuse(isRequest ? *id : json(nullptr), kInvalidRequest, "the method must be a string"),
             std::nullopt;
    }
    const std::string name = method->get<std::string>();
    static const json kNoParams = json::object();
    const auto given = message.find("params");
    const json& params = given != message.end() ? *given : kNoParams;
    if (name == "exit") return shutDown_ ? 0 : 1;
    if (isRequest) {
      answer(*id, name, params);
    } else {
      take(name, params);
    }
    return std::nullopt;
  }

  void answer(const json& id, const std::string& method, const json& params) {
    if (!initialized_ && method != "initialize") {
      return refuse(id, kServerNotInitialized, "the server is not initialized yet");
    }
    if (shutDown_) return refuse(id, kInvalidRequest, "the server is shutting down");
    try {
      if (method == "initialize") return initialize(id, params);
      if (method == "shutdown") return shutDown_ = true, respond(id, nullptr);
      const auto request = kRequests.find(method);
      if (request == kRequests.end()) return refuse(id, kMethodNotFound, "no method " + method);
      const LspDocument* document = documentOf(params);
      respond(id, document != nullptr ? (this->*request->second)(*document, params) : json(nullptr));
    } catch (const InvalidParams& error) {
      refuse(id, kInvalidParams, error.what());
    } catch (const std::bad_alloc&) {
      refuse(id, kInternalError, "out of memory");
    } catch (const std::exception& error) {
      refuse(id, kInternalError, error.what());
    }
  }

  // A notification: answered by nothing, so what cannot be read is logged.
  void take(const std::string& method, const json& params) {
    if (!initialized_ || shutDown_) return;
    try {
      if (method == "textDocument/didOpen") {
        const json& item = member(params, "textDocument");
        std::string uri = textMember(item, "uri");
        std::string text = textMember(item, "text");
        open(std::move(uri), std::move(text), integerMember(item, "version"));
      } else if (method == "textDocument/didChange") {
        change(params);
      } else if (method == "textDocument/didClose") {
        const std::string uri = textMember(member(params, "textDocument"), "uri");
        if (documents_.forgetDocument(uri))
          notify("textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", json::array()}});
      }
      // Anything else ($/cancelRequest, didSave, a setting changed, ...)
      // changes nothing the server holds.
    } catch (const std::exception& error) {
      streams_.log("pondmap lsp: " + method + ": " + error.what());
    }
  }

  void initialize(const json& id, const json& params) {
    if (initialized_) return refuse(id, kInvalidRequest, "initialize was sent already");
    // Positions in bytes where the client can take them: the encoding the
    // protocol has since 3.17, or clangd's extension that older clients
    // (Neovim 0.7) offer; else UTF-16 code units, the protocol's default.
    const json* encodings = lookUp(params, {"capabilities", "general", "positionEncodings"});
    const json* offsetEncodings = lookUp(params, {"capabilities", "offsetEncoding"});
    utf8_ = holds(encodings, "utf-8") || holds(offsetEncodings, "utf-8");
    const char* encoding = utf8_ ? "utf-8" : "utf-16";
    json capabilities = {{"positionEncoding", encoding},
                         {"textDocumentSync", {{"openClose", true}, {"change", 1}}},
                         {"documentFormattingProvider", true},
                         {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
                         {"hoverProvider", true},
                         {"inlayHintProvider", true},
                         {"documentSymbolProvider", true}};
    json result = {{"capabilities", capabilities},
                   {"serverInfo", {{"name", "pondmap"}, {"version", PONDMAP_VERSION}}}};
    if (offsetEncodings != nullptr) result["offsetEncoding"] = encoding;
    initialized_ = true;
    respond(id, std::move(result));
  }

  void open(std::string uri, std::string text, int64_t version) {
    publish(documents_.holdDocument(LspDocument(std::move(uri), std::move(text), utf8_)), version);
  }

  void change(const json& params) {
    const json& item = member(params, "textDocument");
    const std::string uri = textMember(item, "uri");
    const json& changes = member(params, "contentChanges");
    if (!changes.is_array()) throw InvalidParams("\"contentChanges\" must be an array");
    const LspDocument* held = documents_.heldDocument(uri);
    // A document let go of comes back with a change of its whole text.
    const bool whole = !changes.empty() && !changes.back().contains("range");
    if (held == nullptr && !whole) throw InvalidParams("the document is not open");
    // Applied to a copy, so that a change that cannot be read leaves the
    // document as it was.
    LspDocument document = held != nullptr ? *held : LspDocument(uri, "", utf8_);
    for (const json& change : changes) {
      std::string text = textMember(change, "text");
      if (!change.contains("range")) {
        document = LspDocument(document.uri, std::move(text), utf8_);
        continue;
      }
      const json& range = member(change, "range");
      const size_t start = offsetAt(document, member(range, "start"));
      const size_t end = std::max(start, offsetAt(document, member(range, "end")));
      document = LspDocument(document.uri, document.text.replace(start, end - start, text), utf8_);
    }
    const int64_t version = integerMember(item, "version");
    publish(documents_.holdDocument(std::move(document)), version);
  }

  static size_t offsetAt(const LspDocument& document, const json& position) {
    return offsetOf(document, integerMember(position, "line"), integerMember(position, "character"));
  }

  void publish(const LspDocument& document, int64_t version) {
    json params = diagnosticsOf(document);
    params["version"] = version;
    notify("textDocument/publishDiagnostics", std::move(params));
  }

  // The open document a request names; none where it is not open (a
  // request raced with its closing), which is answered with null.
  const LspDocument* documentOf(const json& params) const {
    return documents_.heldDocument(textMember(member(params, "textDocument"), "uri"));
  }

  json formatting(const LspDocument& document, const json& /*params*/) { return formattingOf(document); }

  json codeActions(const LspDocument& document, const json& params) {
    const json* only = lookUp(params, {"context", "only"});
    if (only != nullptr && !holds(only, "quickfix")) return json::array();
    return codeActionsOf(document);
  }

  json hover(const LspDocument& document, const json& params) {
    return hoverOf(document, integerMember(member(params, "position"), "line"));
  }

  // The hints of the lines `params`'s range covers.
  json inlayHints(const LspDocument& document, const json& params) {
    const json& range = member(params, "range");
    const int64_t first = integerMember(member(range, "start"), "line");
    const int64_t last = integerMember(member(range, "end"), "line");
    json hints = json::array();
    for (json& hint : inlayHintsOf(document)) {
      const int64_t line = hint["position"]["line"].get<int64_t>();
      if (line >= first && line <= last) hints.push_back(std::move(hint));
    }
    return hints;
  }

  json symbols(const LspDocument& document, const json& /*params*/) { return symbolsOf(document); }

  using Request = json (LanguageServer::*)(const LspDocument&, const json&);
  inline static const std::map<std::string, Request, std::less<>> kRequests = {
      {"textDocument/formatting", &LanguageServer::formatting},
      {"textDocument/codeAction", &LanguageServer::codeActions},
      {"textDocument/hover", &LanguageServer::hover},
      {"textDocument/inlayHint", &LanguageServer::inlayHints},
      {"textDocument/documentSymbol", &LanguageServer::symbols},
  };

  const LanguageServerStreams& streams_;
  LspDocuments documents_{kMostDocumentBytes, kMostDocuments};
  bool initialized_ = false;
  bool shutDown_ = false;
  bool utf8_ = false;
  bool gone_ = false;
};

}  // namespace

int serveLanguage(const LanguageServerStreams& streams) { return LanguageServer(streams).run(); }

int serveLanguageOnStandardStreams() {
  // An editor that closes its end ends the server with status 1, through
  // the failed write, rather than by SIGPIPE.
  (void)std::signal(SIGPIPE, SIG_IGN);
  const LanguageServerStreams streams{
      [](char* buffer, size_t size) { return ::read(STDIN_FILENO, buffer, size); },
      // The library's one writeAll, which waits out a full non-blocking pipe.
      [](std::string_view bytes) { return writeAll(STDOUT_FILENO, bytes) == 0; },
      [](std::string_view line) { (void)writeAll(STDERR_FILENO, std::string(line) + "\n"); }};
  return serveLanguage(streams);
}
