#include "lib/output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Block until `fd` can take more bytes. Returns 0, or the errno that made
// waiting impossible.
int waitWritable(int fd) {
  pollfd request = {fd, POLLOUT, 0};
  for (;;) {
    if (::poll(&request, 1, -1) >= 0) return 0;
    if (errno != EINTR) return errno;
  }
}

}  // namespace

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (const int error = waitWritable(fd)) return error;
    } else {
      // A write of a non-empty piece that takes nothing without an error
      // cannot make progress either; call it what the system would.
      return written < 0 ? errno : EIO;
    }
  }
  return 0;
}
