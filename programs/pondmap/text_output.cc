#include "text_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "output.h"
#include "quote.h"
#include "stop.h"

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
