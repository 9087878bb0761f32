#include "text_output.h"

#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "numbertext.h"
#include "output.h"
#include "quote.h"

void BufferedOutput::flush() {
  if (const int error = writeAll(STDOUT_FILENO, text_)) {
    stopPondmap(std::string("write error: ") + std::strerror(error));
  }
  text_.clear();
}

void writeWholeFile(const std::string& path, std::string_view bytes) {
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) stopPondmap("write " + escaped(path) + ": " + std::strerror(errno));
  // mkstemp makes the file private; give it what a new file gets here.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  int error = ::fchmod(fd, 0666 & ~mask) == 0 ? writeAll(fd, bytes) : errno;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    stopPondmap("write " + escaped(path) + ": " + std::strerror(error));
  }
}

std::string joined(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (const std::string_view piece : pieces) text += piece;
  return text;
}

void stopPondmap(std::string_view message) noexcept {
  // One writev and no allocation: this also reports running out of memory.
  iovec pieces[] = {{const_cast<char*>("pondmap: "), 9},
                    {const_cast<char*>(message.data()), message.size()},
                    {const_cast<char*>("\n"), 1}};
  if (::writev(STDERR_FILENO, pieces, 3) < 0) {
    // Nothing is left to tell the failure to; the status still says it.
  }
  std::_Exit(2);
}

void appendShortest(std::string& out, double value) {
  char digits[32];  // the longest shortest form has 24 characters
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

void appendRealText(std::string& out, double value) {
  char digits[kMaxRealTextLength];
  out.append(digits, writeRealText(digits, value));
}

std::string realText(double value) {
  std::string text;
  appendRealText(text, value);
  return text;
}

std::string pointText(const Coordinate& point) {
  std::string text = "(";
  text += std::to_string(point.x);
  text += ", ";
  text += std::to_string(point.y);
  text += ')';
  return text;
}
