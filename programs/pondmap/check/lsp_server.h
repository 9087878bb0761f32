// pondmap lsp: a language server for map files, speaking the Language
// Server Protocol over a byte stream in and out (standard input and output
// from an editor). It publishes check's diagnostics as a document is opened
// and changed, formats as fmt does, offers check --fix's mends as a code
// action, and shows the distances on hover, as inlay hints and as the
// document's symbols.
#ifndef PONDMAP_LSP_SERVER_H_
#define PONDMAP_LSP_SERVER_H_

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string_view>

struct LanguageServerStreams {
  // Reads as read(2) does: bytes into the buffer, 0 at the end.
  std::function<ssize_t(char*, size_t)> read;
  // Writes one framed message whole; false when it cannot (the editor has
  // gone), which ends the server.
  std::function<bool(std::string_view)> write;
  // Says what the server cannot answer to (a notification it cannot read).
  std::function<void(std::string_view)> log;
};

// Serve until the exit notification or the end of the input. Returns the
// exit status the protocol asks for: 0 on exit after shutdown, else 1.
int serveLanguage(const LanguageServerStreams& streams);

// serveLanguage over standard input and output, logging to standard error.
int serveLanguageOnStandardStreams();

#endif  // PONDMAP_LSP_SERVER_H_
