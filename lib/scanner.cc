#include "lib/scanner.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

Scanner::Scanner(int fd, std::string_view name, ReadFunction read)
    : fd_(fd), name_(name), read_(std::move(read)), buffer_(new char[kMaxLineLength]) {}

bool Scanner::take() {
  while (!stopped_) {
    const char* begin = buffer_.get() + start_;
    if (const void* feed = std::memchr(begin, '\n', end_ - start_)) {
      const size_t lineEnd = static_cast<size_t>(static_cast<const char*>(feed) - buffer_.get());
      return deliver(lineEnd, lineEnd + 1);
    }
    if (inputEnded_) {
      if (end_ > start_) return deliver(end_, end_);
      stopped_ = true;
    } else if (!refill()) {
      stopped_ = true;
    }
  }
  text_ = {};
  lineNumber_ = linesTaken_ + 1;
  return false;
}

// Hand out buffer_[start_, end) as the next line and continue at `next`.
bool Scanner::deliver(size_t end, size_t next) {
  size_t length = end - start_;
  if (length > 0 && buffer_[end - 1] == '\r') --length;
  text_ = std::string_view(buffer_.get() + start_, length);
  start_ = next;
  lineNumber_ = ++linesTaken_;
  return true;
}

// Read more input behind the undelivered bytes. False when reading stops with
// an error right away; a failed read that leaves a partial line to deliver,
// and the end of input, set inputEnded_ instead.
bool Scanner::refill() {
  if (start_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
  }
  if (end_ == kMaxLineLength) {
    error_ = ScanError::kLineTooLong;
    errorMessage_ = "line longer than " + std::to_string(kMaxLineLength - 1) + " bytes: token too long";
    errorLine_ = linesTaken_ + 1;
    return false;
  }
  ssize_t count;
  do {
    count = read_(fd_, buffer_.get() + end_, kMaxLineLength - end_);
  } while (count < 0 && errno == EINTR);
  if (count < 0) {
    error_ = ScanError::kReadFailed;
    errorMessage_ = "read " + std::string(name_) + ": " + std::strerror(errno);
    errorLine_ = linesTaken_ + 1;
    inputEnded_ = true;
  } else if (count == 0) {
    inputEnded_ = true;
  } else {
    end_ += static_cast<size_t>(count);
  }
  return true;
}

ScanTail Scanner::scanTail(size_t limit) {
  int64_t line = linesTaken_ + 1;
  int64_t column = 1;
  std::string lineStart;  // the blanks of the line at hand, as far as kTailTextBytes
  size_t looked = 0;
  for (;;) {
    for (; start_ < end_; ++start_, ++looked) {
      if (looked == limit) return {ScanTail::Kind::kLimitReached, line};
      const char byte = buffer_[start_];
      if (byte == '\n') {
        ++line;
        column = 1;
        lineStart.clear();
      } else if (byte != ' ' && byte != '\r') {
        return textFound(line, column, std::move(lineStart));
      } else {
        ++column;
        if (lineStart.size() < kTailTextBytes) lineStart += byte;
      }
    }
    if (error_ == ScanError::kReadFailed) return {ScanTail::Kind::kReadFailed, line};
    if (inputEnded_ || stopped_) return {ScanTail::Kind::kBlank, line};
    // Every byte so far was looked at: read afresh into the whole buffer.
    start_ = end_ = 0;
    if (!refill()) return {ScanTail::Kind::kReadFailed, line};
  }
}

// The text found at start_, at `column` of line `line`, after `lineStart`.
ScanTail Scanner::textFound(int64_t line, int64_t column, std::string lineStart) const {
  ScanTail tail{ScanTail::Kind::kText, line, column, std::move(lineStart)};
  const std::string_view rest(buffer_.get() + start_, end_ - start_);
  const std::string_view text = rest.substr(0, std::min(rest.find('\n'), kTailTextBytes));
  if (tail.text.size() < kTailTextBytes) {
    tail.text.append(text.substr(0, std::min(kTailTextBytes - tail.text.size(), text.size())));
  }
  return tail;
}
