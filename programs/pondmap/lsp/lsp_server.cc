#include "lsp/lsp_server.h"

#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/report.h"
#include "lsp/lsp_check_features.h"
#include "lsp/lsp_document.h"
#include "lsp/lsp_documents.h"
#include "lsp/lsp_json.h"
#include "lsp/lsp_log_report.h"
#include "lsp/lsp_map_features.h"
#include "lsp/lsp_navigation.h"
#include "lsp/lsp_protocol.h"
#include "lsp/lsp_requests.h"
#include "lsp/lsp_settings.h"
#include "lsp/lsp_settings_json.h"

namespace pondmap::lsp {

namespace {

// What the server holds of the documents open (lsp_documents.h).
constexpr size_t kMostDocumentBytes = size_t{128} << 20;
constexpr size_t kMostDocuments = 1000;

// The folder the server runs in, as an absolute path; "/" where it cannot
// be had (it was removed).
std::string workingFolderOfProcess() {
  char folder[PATH_MAX];
  return ::getcwd(folder, sizeof folder) != nullptr ? folder : "/";
}

// The server's side of a session: its lifecycle (initialize, shutdown,
// exit), the documents open, and each message sent where it goes.
class Server {
 public:
  explicit Server(const Streams& streams) : streams_(streams) {
    editor_.project.workingFolder = workingFolder_;
  }

  int run() {
    MessageReader reader(streams_.read);
    std::string body, problem;
    for (;;) {
      switch (reader.next(body, problem)) {
        case MessageReader::Status::kEnd:
          return shutDown_ ? 0 : 1;
        case MessageReader::Status::kBad:
          send(refusalText(nullptr, kParseError, problem));
          break;
        case MessageReader::Status::kMessage:
          if (const std::optional<int> status = handle(envelopeOf(body))) return *status;
          break;
      }
      if (gone_) return 1;
    }
  }

 private:
  void send(const std::string& message) {
    if (!gone_) gone_ = !streams_.write(message);
  }

  // Handle one message; the exit status once it is the exit notification.
  std::optional<int> handle(const Envelope& message) {
    switch (message.kind) {
      case Envelope::Kind::kBad:
        send(refusalText(message.id, message.error, message.problem));
        break;
      case Envelope::Kind::kResponse:
        break;
      case Envelope::Kind::kRequest:
        if (message.method == "exit") return shutDown_ ? 0 : 1;
        answer(message.id, message.method, message.params);
        break;
      case Envelope::Kind::kNotification:
        if (message.method == "exit") return shutDown_ ? 0 : 1;
        take(message.method, message.params);
        break;
    }
    return std::nullopt;
  }

  void answer(const Json& id, const std::string& method, const Json& params) {
    if (!initialized_ && method != "initialize") {
      return send(refusalText(id, kServerNotInitialized, "the server is not initialized yet"));
    }
    if (shutDown_) return send(refusalText(id, kInvalidRequest, "the server is shutting down"));
    if (initialized_ && method == "initialize") {
      return send(refusalText(id, kInvalidRequest, "initialize was sent already"));
    }
    const auto found = methods().find(method);
    if (found == methods().end() || found->second.kind != Kind::kRequest) {
      return send(refusalText(id, kMethodNotFound, "no method " + method));
    }
    try {
      send(responseText(id, found->second.take(*this, params)));
      // What initialize could not take of the settings, once its answer is out.
      if (!settingsRefused_.empty()) {
        send(notificationText("window/showMessage",
                              {{"type", 1}, {"message", "pondmap: settings: " + settingsRefused_}}));
        settingsRefused_.clear();
      }
    } catch (const InvalidParams& error) {
      send(refusalText(id, kInvalidParams, error.what()));
    } catch (const RequestFailed& error) {
      send(refusalText(id, kRequestFailed, error.what()));
    } catch (const std::bad_alloc&) {
      send(refusalText(id, kInternalError, "out of memory"));
    } catch (const std::exception& error) {
      send(refusalText(id, kInternalError, error.what()));
    }
  }

  // Every method the server takes, requests and notifications in one
  // table: the lifecycle's and those of the documents it holds, and each
  // request on a document with the feature that answers it. Anything else
  // ($/cancelRequest, didSave, ...) changes nothing the server holds.
  enum class Kind { kRequest, kNotification };
  struct Method {
    Kind kind;
    std::function<Json(Server& server, const Json& params)> take;  // a notification's result is none
  };
  static const std::map<std::string, Method, std::less<>>& methods() {
    static const std::map<std::string, Method, std::less<>> kMethods = [] {
      const auto notification = [](void (Server::*take)(const Json&)) {
        return Method{Kind::kNotification, [take](Server& server, const Json& params) {
                        (server.*take)(params);
                        return Json(nullptr);
                      }};
      };
      std::map<std::string, Method, std::less<>> rows = {
          {"initialize",
           {Kind::kRequest, [](Server& server, const Json& params) { return server.initialize(params); }}},
          {"shutdown",
           {Kind::kRequest, [](Server& server, const Json& /*params*/) { return server.shutdown(); }}},
          {"textDocument/didOpen", notification(&Server::open)},
          {"textDocument/didChange", notification(&Server::change)},
          {"textDocument/didClose", notification(&Server::close)},
          {"workspace/didChangeConfiguration", notification(&Server::reconfigure)},
      };
      for (const auto& [name, feature] : documentFeatures()) {
        rows.emplace(name, Method{Kind::kRequest, [feature = feature](Server& server, const Json& params) {
                                    return server.answerOn(feature, params);
                                  }});
      }
      return rows;
    }();
    return kMethods;
  }

  Json shutdown() {
    shutDown_ = true;
    return nullptr;
  }

  // A request on a document: one that raced with its document's closing is
  // answered with null.
  Json answerOn(Feature feature, const Json& params) {
    const Document* document = documents_.heldDocument(documentUriOf(params));
    LogReport report([this](const std::string& message) { send(message); });
    return document != nullptr ? feature(*document, params, {editor_, report}) : Json(nullptr);
  }

  // A notification: answered by nothing, so what cannot be read is logged.
  void take(const std::string& method, const Json& params) {
    if (!initialized_ || shutDown_) return;
    try {
      const auto found = methods().find(method);
      if (found != methods().end() && found->second.kind == Kind::kNotification)
        found->second.take(*this, params);
    } catch (const std::exception& error) {
      streams_.log("pondmap lsp: " + method + ": " + error.what());
    }
  }

  Json initialize(const Json& params) {
    // Positions in bytes where the client can take them: the encoding the
    // protocol has since 3.17, or clangd's extension that older clients
    // (Neovim 0.7) offer; else UTF-16 code units, the protocol's default.
    const Json* encodings = lookUp(params, {"capabilities", "general", "positionEncodings"});
    const Json* offsetEncodings = lookUp(params, {"capabilities", "offsetEncoding"});
    utf8_ = holds(encodings, "utf-8") || holds(offsetEncodings, "utf-8");
    const char* encoding = utf8_ ? "utf-8" : "utf-16";
    Json result = {{"capabilities", capabilitiesOf(encoding)},
                   {"serverInfo", {{"name", "pondmap"}, {"version", PONDMAP_VERSION}}}};
    if (offsetEncodings != nullptr) result["offsetEncoding"] = encoding;
    // A setting that cannot be taken is shown, and the defaults hold, as
    // for didChangeConfiguration: an editor's typo must not leave the
    // server refusing every request after this one.
    try {
      editor_ = editorSettingsOf(lookUp(params, {"initializationOptions"}), workingFolder_);
    } catch (const InvalidParams& error) {
      settingsRefused_ = error.what();
    }
    initialized_ = true;
    return result;
  }

  void open(const Json& params) {
    OpenedDocument opened = openedDocumentOf(params);
    publish(documents_.holdDocument(Document(std::move(opened.uri), std::move(opened.text), utf8_)),
            opened.version);
  }

  void close(const Json& params) {
    const std::string uri = documentUriOf(params);
    if (documents_.forgetDocument(uri))
      send(notificationText("textDocument/publishDiagnostics",
                            toJson(PublishedDiagnostics{uri, std::nullopt, {}})));
  }

  void change(const Json& params) {
    const ChangedDocument changed = changedDocumentOf(params);
    const Document* held = documents_.heldDocument(changed.uri);
    // A document let go of comes back with a change of its whole text.
    const bool whole = !changed.changes.empty() && !changed.changes.back().range;
    if (held == nullptr && !whole) throw InvalidParams("the document is not open");
    // Applied to a copy, so that a change that cannot be read leaves the
    // document as it was.
    Document document = held != nullptr ? *held : Document(changed.uri, "", utf8_);
    for (const ContentChange& change : changed.changes) {
      std::string text = change.text;
      if (change.range) {
        const size_t start = offsetOf(document, change.range->start);
        const size_t end = std::max(start, offsetOf(document, change.range->end));
        text = document.text.replace(start, end - start, text);
      }
      document = Document(document.uri, std::move(text), utf8_);
    }
    publish(documents_.holdDocument(std::move(document)), changed.version);
  }

  void publish(const Document& document, std::optional<int64_t> version) {
    const DocumentSettings settings = settingsOf(document, editor_);
    // Said once, not at every change while the project file stays wrong.
    if (!settings.problem.empty() && settings.problem != problemShown_) {
      send(
          notificationText("window/showMessage", {{"type", 1}, {"message", "pondmap: " + settings.problem}}));
    }
    problemShown_ = settings.problem;
    PublishedDiagnostics published = diagnosticsOf(document, settings);
    published.version = version;
    send(notificationText("textDocument/publishDiagnostics", toJson(published)));
  }

  // New settings from the editor: every document's diagnostics again. A
  // setting that cannot be taken is shown, and the settings stay as they were.
  // Settings of other servers, or none, leave pondmap's as they are.
  void reconfigure(const Json& params) {
    const Json* settings = lookUp(params, {"settings", "pondmap"});
    if (settings == nullptr) return;
    try {
      editor_ = editorSettingsOf(settings, workingFolder_);
    } catch (const InvalidParams& error) {
      send(notificationText("window/showMessage",
                            {{"type", 1}, {"message", std::string("pondmap: settings: ") + error.what()}}));
      return;
    }
    for (const std::string& uri : documents_.heldUris()) publish(*documents_.heldDocument(uri), std::nullopt);
  }

  const Streams& streams_;
  // Where the server was started, which a document that is no file, and a
  // relative config, are found from.
  const std::string workingFolder_ = workingFolderOfProcess();
  Documents documents_{kMostDocumentBytes, kMostDocuments};
  EditorSettings editor_;
  std::string problemShown_;     // the project file's problem last shown, so that it is shown once
  std::string settingsRefused_;  // why initialize's settings were not taken, to be shown after its answer
  bool initialized_ = false;
  bool shutDown_ = false;
  bool utf8_ = false;
  bool gone_ = false;
};

}  // namespace

int serve(const Streams& streams) { return Server(streams).run(); }

}  // namespace pondmap::lsp
