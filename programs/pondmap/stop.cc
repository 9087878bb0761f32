#include "stop.h"

#include <sys/uio.h>
#include <unistd.h>

#include <cstdlib>

#include "fatal.h"

void stopPondmap(std::string_view message) noexcept {
  constexpr std::string_view kPrefix = "pondmap: ";
  // One writev and no allocation: this also reports running out of memory.
  iovec pieces[] = {{const_cast<char*>(kPrefix.data()), kPrefix.size()},
                    {const_cast<char*>(message.data()), message.size()},
                    {const_cast<char*>("\n"), 1}};
  if (::writev(STDERR_FILENO, pieces, 3) < 0) {
    // Nothing is left to tell the failure to; the status still says it.
  }
  std::_Exit(kFatalExitStatus);
}
