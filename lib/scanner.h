// The line reader over an open map file.
#ifndef PONDDIST_SCANNER_H_
#define PONDDIST_SCANNER_H_

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The longest line, line feed included, that the reader holds: a line may
// have at most kMaxLineLength - 1 bytes before its line feed (a carriage
// return counts), and a last line without line feed no more either.
inline constexpr size_t kMaxLineLength = 65536;

// What stopped a scanner, besides the end of input.
enum class ScanError {
  kNone,         // the end of input, or not stopped yet
  kLineTooLong,  // a line longer than the limit
  kReadFailed,   // read(2) failed
};

// Reads lines one by one from a file descriptor, holding at most
// kMaxLineLength bytes. A line ends at a line feed; one carriage return right
// before it is dropped (one only), and so is one at the end of a last line
// that has no line feed. Empty lines are lines; nothing is trimmed.
//
// Reading stops at the end of input, at a failed read, or at a line longer
// than the limit. After a failed read, the bytes of the line read before the
// failure still come as a last line. Only the two failures are errors.
// What follows the last line a scanner gave, as Scanner::scanTail finds it.
struct ScanTail {
  enum class Kind {
    kBlank,         // nothing but spaces, carriage returns and line feeds to the end
    kText,          // something else, first on line `line`
    kLimitReached,  // blank as far as the limit, on line `line` there
    kReadFailed,    // reading failed before anything but blanks was found
  };
  Kind kind;
  int64_t line;
  // For kText: the column of the first byte that is more than a blank, and
  // the line's text, as far as kTailTextBytes of it.
  int64_t column = 0;
  std::string text{};
};

inline constexpr size_t kTailTextBytes = 1024;

class Scanner {
 public:
  // read(2), or a stand-in with its contract: for tests that inject faults,
  // or a caller that looks at the bytes as they are read.
  using ReadFunction = std::function<ssize_t(int fd, void* buffer, size_t count)>;

  // `name` is the file as messages show it and must outlive the scanner. The
  // scanner does not own `fd`.
  Scanner(int fd, std::string_view name, ReadFunction read = &::read);
  Scanner(const Scanner&) = delete;
  Scanner& operator=(const Scanner&) = delete;
  Scanner(Scanner&&) = default;

  // Take the next line: true if there is one, false once reading has
  // stopped (and for every take after that).
  bool take();

  // The line last taken; empty after a take that answered false. Valid until
  // the next take.
  std::string_view text() const { return text_; }

  // Number of the line last asked for, from 1; after a take that answered
  // false, the number the next line would have had.
  int64_t lineNumber() const { return lineNumber_; }

  // How many lines were taken.
  int64_t linesTaken() const { return linesTaken_; }

  // The error that stops reading; kNone for the end of input. A failed read
  // sets it at once, while the bytes read before the failure may still be
  // waiting to be taken as the last line.
  ScanError error() const { return error_; }

  // What the error says, without a place in front: "line longer than 65535
  // bytes: token too long" (of line errorLine()), or "read NAME: REASON".
  // Empty for kNone.
  const std::string& errorMessage() const { return errorMessage_; }

  // The number of the line that was too long, or that was being read when
  // reading failed.
  int64_t errorLine() const { return errorLine_; }

  std::string_view name() const { return name_; }

  // Look through the bytes after the last line taken, at most `limit` of
  // them and whatever their line lengths, for the first that is not a space,
  // a carriage return or a line feed. The lines passed over are not taken.
  ScanTail scanTail(size_t limit);

 private:
  bool deliver(size_t end, size_t next);
  ScanTail textFound(int64_t line, int64_t column, std::string lineStart) const;
  bool refill();

  int fd_;
  std::string_view name_;
  ReadFunction read_;
  std::unique_ptr<char[]> buffer_;
  size_t start_ = 0;  // first byte not yet delivered
  size_t end_ = 0;    // end of the bytes read
  bool inputEnded_ = false;
  bool stopped_ = false;
  std::string_view text_;
  int64_t linesTaken_ = 0;
  int64_t lineNumber_ = 0;
  ScanError error_ = ScanError::kNone;
  std::string errorMessage_;
  int64_t errorLine_ = 0;
};

#endif  // PONDDIST_SCANNER_H_
