/*
 * Hands all collected text to writeAll, then empties the buffer for reuse.
 */
#include "text_output.h"

#include <unistd.h>

#include <cstring>

#include "output.h"
#include "stop.h"

void BufferedOutput::flush() {
  if (const int error = writeAll(STDOUT_FILENO, text_)) {
    stopPondmap(std::string("write error: ") + std::strerror(error));
  }
  text_.clear();
}
