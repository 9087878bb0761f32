#include "terminal/stop.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lib/fatal.h"
#include "lib/output.h"

namespace pondmap::terminal {

namespace {

// Every signal whose default action ends the process, but SIGKILL, which
// cannot be caught, and SIGXFSZ, which pondmap ignores so that a file size
// limit is the write error "File too large".
constexpr int kEndingSignals[] = {SIGHUP,    SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                  SIGFPE,    SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                                  SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};

// The signals above, and the real-time ones, whose default action ends
// the process too.
template <typename Visit>
void forEachEndingSignal(Visit visit) {
  for (const int signal : kEndingSignals) visit(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) visit(signal);
}

// What each signal did before removeOnStop, to be restored after.
struct sigaction previousActions[_NSIG];

// Read by a signal handler, so a fixed buffer: empty while there is nothing
// to remove.
char temporaryPath[PATH_MAX];
volatile std::sig_atomic_t haveTemporary = 0;
volatile std::sig_atomic_t temporaryIsFolder = 0;

volatile std::sig_atomic_t progressLineShown = 0;

// Remove the folder at temporaryPath and the files in it (a file format's
// side files; no folders), with system calls alone, which a signal handler
// may make: no opendir, whose buffer comes from malloc.
void removeTemporaryFolder() {
  const int folder = ::open(temporaryPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    alignas(8) char entries[4096];
    for (long got; (got = ::syscall(SYS_getdents64, folder, entries, sizeof entries)) > 0;) {
      for (long at = 0; at < got;) {
        // struct linux_dirent64: inode, offset, record length, type, name.
        unsigned short length = 0;
        std::memcpy(&length, entries + at + 16, sizeof length);
        const char* name = entries + at + 19;
        if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) ::unlinkat(folder, name, 0);
        at += length;
      }
    }
  }
  if (folder >= 0) ::close(folder);
  ::rmdir(temporaryPath);
}

void removeTemporary() {
  if (haveTemporary == 0) return;
  if (temporaryIsFolder != 0) return removeTemporaryFolder();
  ::unlink(temporaryPath);
}

void onSignal(int signal) {
  // Only async-signal-safe calls here: unlink, then die by the same signal
  // so that the caller sees what ended the run.
  removeTemporary();
  (void)std::signal(signal, SIG_DFL);
  (void)std::raise(signal);
}

void setHandler(int signal) {
  struct sigaction action = {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  // A signal the caller chose to ignore stays ignored.
  if (::sigaction(signal, nullptr, &previousActions[signal]) == 0 &&
      previousActions[signal].sa_handler != SIG_IGN) {
    ::sigaction(signal, &action, nullptr);
  }
}

// Give the signal back what it did before (a sanitizer's handler, say).
void restoreHandler(int signal) {
  struct sigaction current = {};
  if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == onSignal) {
    ::sigaction(signal, &previousActions[signal], nullptr);
  }
}

}  // namespace

void setProgressLineShown(bool shown) { progressLineShown = shown ? 1 : 0; }

void sayOnStandardError(std::string_view line) {
  std::string text(progressLineShown != 0 ? kEraseLine : "");
  text += line;
  (void)writeAll(STDERR_FILENO, text);  // where a failure could not be told anyway
}

void stopPondmap(std::string_view message, int status) noexcept {
  removeTemporary();
  constexpr std::string_view kPrefix = "pondmap: ";
  const std::string_view erase = progressLineShown != 0 ? kEraseLine : "";
  // One writev and no allocation: this also reports running out of memory.
  iovec pieces[] = {{const_cast<char*>(erase.data()), erase.size()},
                    {const_cast<char*>(kPrefix.data()), kPrefix.size()},
                    {const_cast<char*>(message.data()), message.size()},
                    {const_cast<char*>("\n"), 1}};
  if (::writev(STDERR_FILENO, pieces, 4) < 0) {
    // Nothing is left to tell the failure to; the status still says it.
  }
  std::_Exit(status);
}

namespace {

// Remember `path` (too long to keep: nothing is done) and set the handlers.
void removeOnStop(std::string_view path, bool folder) {
  if (path.size() >= sizeof temporaryPath) return;
  temporaryIsFolder = folder ? 1 : 0;
  path.copy(temporaryPath, path.size());
  temporaryPath[path.size()] = '\0';
  haveTemporary = 1;
  forEachEndingSignal(setHandler);
}

class SignalHandlingGuard final : public TemporaryFileGuard {
 public:
  void remember(std::string_view path, bool folder) override { removeOnStop(path, folder); }

  void forget() override {
    haveTemporary = 0;
    forEachEndingSignal(restoreHandler);
  }

  // All of them, also those an instruction raises (SIGSEGV), which kill()
  // can send as well: no instruction of the few held here faults. A
  // signal that came meanwhile is delivered at resume(), with the file
  // named.
  void pause() override {
    sigset_t held;
    sigemptyset(&held);
    forEachEndingSignal([&held](int signal) { sigaddset(&held, signal); });
    sigset_t previous;
    ::pthread_sigmask(SIG_BLOCK, &held, &previous);
    previous_.push_back(previous);
  }

  void resume() override {
    if (previous_.empty()) return;
    ::pthread_sigmask(SIG_SETMASK, &previous_.back(), nullptr);
    previous_.pop_back();
  }

 private:
  std::vector<sigset_t> previous_;  // the masks before each pause, innermost last
};

}  // namespace

TemporaryFileGuard& signalHandlingGuard() {
  static SignalHandlingGuard guard;
  return guard;
}

void ignoreFileSizeSignal() { (void)std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace pondmap::terminal
