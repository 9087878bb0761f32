#include "fmt/map_reading.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/failure.h"
#include "common/map_inputs.h"
#include "lib/fatal.h"
#include "lib/parse.h"
#include "lib/quote.h"

namespace pondmap::fmt {

namespace {

// How far past the map its tail is counted, as check looks for text there.
constexpr size_t kTailLimit = size_t{1} << 20;

// What passes through the reader's reads: the head kept, the rest counted.
class ReadCopy {
 public:
  explicit ReadCopy(int fd) : fd_(fd) {}

  ssize_t read(void* buffer, size_t count) {
    const ssize_t got = ::read(fd_, buffer, count);
    if (got > 0) take(std::string_view(static_cast<const char*>(buffer), static_cast<size_t>(got)));
    if (got == 0) ended_ = true;
    return got;
  }

  // Read on, as far as `limit` bytes in all or the end of the file,
  // counting; false where reading failed.
  bool readOn(size_t limit) {
    char buffer[65536];
    while (!ended_ && bytes_ < limit) {
      if (read(buffer, std::min(sizeof buffer, limit - bytes_)) < 0 && errno != EINTR) return false;
    }
    return true;
  }

  const std::string& head() const { return head_; }
  size_t bytes() const { return bytes_; }
  bool ended() const { return ended_; }
  // Lines read: a line feed ends one, and so does the end after other bytes.
  size_t lines() const { return lineFeeds_ + (ended_ && bytes_ > 0 && last_ != '\n' ? 1 : 0); }

 private:
  void take(std::string_view bytes) {
    head_.append(bytes.substr(0, std::min(bytes.size(), kMostCanonicalBytes + 1 - head_.size())));
    lineFeeds_ += static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    bytes_ += bytes.size();
    last_ = bytes.back();
  }

  int fd_;
  std::string head_;
  size_t bytes_ = 0;
  size_t lineFeeds_ = 0;
  char last_ = '\n';
  bool ended_ = false;
};

// Closes what it opened, whatever ends the reading.
class OpenedFile {
 public:
  explicit OpenedFile(const std::string& file)
      : fd_(file == "-" ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC)), owned_(file != "-") {
    if (fd_ < 0) {
      const int error = errno;
      throw PondmapFailure("open " + escaped(file) + ": " + std::strerror(error), error);
    }
  }
  ~OpenedFile() {
    if (owned_) ::close(fd_);
  }
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
  bool owned_;
};

}  // namespace

MapReading readForFormatting(const std::string& file) {
  const OpenedFile opened(file);
  ReadCopy copy(opened.fd());
  MapReading reading;
  try {
    reading.map =
        parseMapFromDescriptor(opened.fd(), nameOfInput(file), &reading.notes,
                               [&copy](int, void* buffer, size_t count) { return copy.read(buffer, count); });
  } catch (const FatalStopError& stop) {
    throw failureOf(stop);
  }
  if (!copy.readOn(copy.bytes() + kTailLimit)) {
    const int error = errno;
    throw PondmapFailure("read " + shownName(file) + ": " + std::strerror(error), error);
  }
  reading.head = copy.head();
  reading.wholeFile = copy.ended();
  reading.linesAfter = copy.lines() - std::min(copy.lines(), reading.notes.lines.size());
  return reading;
}

}  // namespace pondmap::fmt
