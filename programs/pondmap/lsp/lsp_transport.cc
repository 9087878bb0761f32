#include "lsp/lsp_transport.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <optional>
#include <string>

#include "lib/output.h"

namespace pondmap::lsp {

namespace {

// A header line longer than this frames nothing an editor sends.
constexpr size_t kLongestHeader = 4096;

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

}  // namespace

bool MessageReader::fill() {
  if (ended_) return false;
  if (start_ > 0) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  char chunk[65536];
  for (;;) {
    const ssize_t got = read_(chunk, sizeof chunk);
    if (got > 0) {
      buffer_.append(chunk, static_cast<size_t>(got));
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    ended_ = true;
    return false;
  }
}

// The next header line, without its line end; false at the end of input.
bool MessageReader::readLine(std::string& line) {
  for (;;) {
    const size_t end = buffer_.find('\n', start_);
    if (end != std::string::npos) {
      line.assign(buffer_, start_, end - start_);
      start_ = end + 1;
      return true;
    }
    if (buffer_.size() - start_ > kLongestHeader) {
      line.assign(buffer_, start_, kLongestHeader);  // no header: take it as one, which frames nothing
      start_ += kLongestHeader;
      return true;
    }
    if (!fill()) return false;
  }
}

std::optional<bool> MessageReader::readHeaders(size_t& length) {
  std::string line;
  bool sized = false, sawHeader = false;
  for (;;) {
    if (!readLine(line)) return std::nullopt;
    const std::string_view header = trimmed(line);
    if (header.empty()) {
      if (sawHeader) return sized;
      continue;  // blank lines between messages
    }
    sawHeader = true;
    const size_t colon = header.find(':');
    // Where a body was shorter than its length said, its rest runs into the
    // next header line: taking the name at the line's end finds the message
    // that follows again.
    if (colon == std::string_view::npos || !trimmed(header.substr(0, colon)).ends_with("Content-Length"))
      continue;
    const std::string_view value = trimmed(header.substr(colon + 1));
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    sized = error == std::errc() && end == value.data() + value.size();
  }
}

bool MessageReader::skip(size_t length) {
  for (size_t left = length; left > 0;) {
    if (start_ == buffer_.size() && !fill()) return false;
    const size_t take = std::min(left, buffer_.size() - start_);
    start_ += take;
    left -= take;
  }
  return true;
}

MessageReader::Status MessageReader::next(std::string& body, std::string& problem) {
  size_t length = 0;
  const std::optional<bool> sized = readHeaders(length);
  if (!sized) return Status::kEnd;
  if (!*sized) {
    problem = "a message without a valid Content-Length";
    return Status::kBad;
  }
  if (length > kMostMessageBytes) {
    if (!skip(length)) return Status::kEnd;  // read past, never kept
    problem = "a message larger than 64 MiB";
    return Status::kBad;
  }
  while (buffer_.size() - start_ < length) {
    if (!fill()) return Status::kEnd;
  }
  body.assign(buffer_, start_, length);
  start_ += length;
  return Status::kMessage;
}

std::string framed(std::string_view body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

size_t nestingOf(std::string_view body) {
  size_t depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < body.size(); ++i) {
    const char ch = body[i];
    if (inString) {
      if (ch == '\\') {
        ++i;  // whatever is escaped, a quote included, stays in the string
      } else if (ch == '"') {
        inString = false;
      }
    } else if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((ch == ']' || ch == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

Streams standardStreams() {
  (void)std::signal(SIGPIPE, SIG_IGN);
  return {[](char* buffer, size_t size) { return ::read(STDIN_FILENO, buffer, size); },
          // The library's one writeAll, which waits out a full non-blocking pipe.
          [](std::string_view bytes) { return writeAll(STDOUT_FILENO, bytes) == 0; },
          [](std::string_view line) { (void)writeAll(STDERR_FILENO, std::string(line) + "\n"); }};
}

}  // namespace pondmap::lsp
