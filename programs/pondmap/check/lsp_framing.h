// The base protocol of the Language Server Protocol: each JSON-RPC message
// preceded by its headers ("Content-Length: N", a blank line), read from a
// byte stream that may hold anything at all.
#ifndef PONDMAP_LSP_FRAMING_H_
#define PONDMAP_LSP_FRAMING_H_

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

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

#endif  // PONDMAP_LSP_FRAMING_H_
