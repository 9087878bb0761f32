// How the language server's messages travel: over a byte stream in and out
// (standard input and output from an editor, memory in tests), each
// JSON-RPC message preceded by its headers ("Content-Length: N", a blank
// line), read from a stream that may hold anything at all.
#ifndef PONDMAP_LSP_TRANSPORT_H_
#define PONDMAP_LSP_TRANSPORT_H_

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pondmap::lsp {

struct Streams {
  // Reads as read(2) does: bytes into the buffer, 0 at the end.
  std::function<ssize_t(char*, size_t)> read;
  // Writes one framed message whole; false when it cannot (the editor has
  // gone), which ends the server.
  std::function<bool(std::string_view)> write;
  // Says what the server cannot answer to (a notification it cannot read).
  std::function<void(std::string_view)> log;
};

// Standard input and output, logging to standard error. Writes wait out a
// full non-blocking pipe; an editor that closes its end makes a write fail
// (SIGPIPE is ignored from now on) rather than end the process.
Streams standardStreams();

// The most a message may hold: more is read past and refused, never kept.
inline constexpr size_t kMostMessageBytes = size_t{64} << 20;

class MessageReader {
 public:
  // `read` reads as read(2) does: bytes into the buffer, 0 at the end.
  explicit MessageReader(std::function<ssize_t(char*, size_t)> read) : read_(std::move(read)) {}

  enum class Status {
    kMessage,  // `body` holds a message's content
    kBad,      // headers that frame no message, or one too large: `problem` says which; reading can go on
    kEnd,      // the stream ended (also within a message)
  };
  Status next(std::string& body, std::string& problem);

 private:
  bool fill();
  bool readLine(std::string& line);
  // The headers of the next message: whether they give a valid length
  // (then in `length`); none at the end of the stream.
  std::optional<bool> readHeaders(size_t& length);
  // Read past `length` bytes; false where the stream ends first.
  bool skip(size_t length);

  std::function<ssize_t(char*, size_t)> read_;
  std::string buffer_;
  size_t start_ = 0;
  bool ended_ = false;
};

// The deepest nesting of arrays and objects in the JSON text `body` (0 for
// a scalar), counted without parsing it, so that a message can be refused
// before a parser or a copy of it recurses that deep.
size_t nestingOf(std::string_view body);

// `body` with its header, ready to write.
std::string framed(std::string_view body);

}  // namespace pondmap::lsp

#endif  // PONDMAP_LSP_TRANSPORT_H_
