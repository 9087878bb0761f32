// For tests: run code that may end in a fatal stop in a child process and
// capture exactly what it wrote and how it ended.
#ifndef PONDDIST_CHILD_RUN_TEST_UTIL_H_
#define PONDDIST_CHILD_RUN_TEST_UTIL_H_

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

struct ChildRun {
  int exitStatus;  // -1 when the child did not exit normally
  std::string out;
  std::string err;
};

inline std::string readAllFrom(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  return text;
}

// Run `body` in a forked child with standard output and standard error
// captured; a body that returns exits with status 0.
template <typename Body>
ChildRun runInChild(Body body) {
  int out[2], err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) std::abort();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    ::close(out[0]), ::close(err[0]), ::close(out[1]), ::close(err[1]);
    body();
    (void)std::fflush(stdout);
    std::_Exit(0);
  }
  ::close(out[1]), ::close(err[1]);
  // Small outputs only: the child's stdout must fit in the pipe.
  ChildRun run{-1, "", ""};
  run.err = readAllFrom(err[0]);
  run.out = readAllFrom(out[0]);
  ::close(out[0]), ::close(err[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  return run;
}

// The first line of `text`, without its line feed.
inline std::string firstLineOf(const std::string& text) { return text.substr(0, text.find('\n')); }

#endif  // PONDDIST_CHILD_RUN_TEST_UTIL_H_
