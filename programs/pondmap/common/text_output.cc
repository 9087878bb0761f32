#include "text_output.h"

#include <unistd.h>

#include <cstring>

#include "output.h"
#include "stop.h"

namespace {

void writeOrStop(std::string_view bytes) {
  if (const int error = writeAll(STDOUT_FILENO, bytes)) {
    stopPondmap(std::string("write error: ") + std::strerror(error));
  }
}

}  // namespace

void BufferedOutput::flush() {
  writeOrStop(text_);
  text_.clear();
}

void BufferedOutput::write(std::string_view piece) {
  flush();
  writeOrStop(piece);
}
