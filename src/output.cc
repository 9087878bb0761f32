#include "output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Block until `fd` can take more bytes. False when waiting is impossible,
// and the piece should be given up like any failed write.
bool waitWritable(int fd) {
  pollfd request = {fd, POLLOUT, 0};
  for (;;) {
    if (::poll(&request, 1, -1) >= 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!waitWritable(fd)) return;
    } else {
      return;  // a failed write is ignored by design
    }
  }
}

void writeOut(std::string_view bytes) { writeAll(STDOUT_FILENO, bytes); }
