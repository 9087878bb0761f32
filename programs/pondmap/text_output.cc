#include "text_output.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "output.h"
#include "realtext.h"

void BufferedOutput::flush() {
  if (const int error = writeAll(STDOUT_FILENO, text_)) {
    stopPondmap(std::string("write error: ") + std::strerror(error));
  }
  text_.clear();
}

void stopPondmap(std::string_view message) {
  std::string text = "pondmap: ";
  text += message;
  text += '\n';
  (void)writeAll(STDERR_FILENO, text);  // nothing is left to tell a failure to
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
