#include "text_output.h"

#include <sys/uio.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "output.h"
#include "numbertext.h"

void BufferedOutput::flush() {
  if (const int error = writeAll(STDOUT_FILENO, text_)) {
    stopPondmap(std::string("write error: ") + std::strerror(error));
  }
  text_.clear();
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
