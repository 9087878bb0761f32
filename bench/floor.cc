// The physical floor of ponddist's report: read a file of lines into
// memory, then write each line to standard output with one write(2) call,
// which is what the output rules oblige ponddist to do per trace line.
// The time of the write phase alone goes to standard error, so that the
// comparison is not flattered by the reading.
//   ponddist_floor FILE
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    (void)std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  const int fd = ::open(argv[1], O_RDONLY);
  if (fd < 0) {
    std::perror(argv[1]);
    return 2;
  }
  std::string text;
  char buffer[1 << 16];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  const auto start = std::chrono::steady_clock::now();
  const char* line = text.data();
  const char* const end = text.data() + text.size();
  while (line < end) {
    const void* feed = std::memchr(line, '\n', static_cast<size_t>(end - line));
    const char* next = feed != nullptr ? static_cast<const char*>(feed) + 1 : end;
    if (::write(STDOUT_FILENO, line, static_cast<size_t>(next - line)) < 0) return 1;
    line = next;
  }
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  (void)std::fprintf(stderr, "write phase: %.6f s\n", seconds.count());
  return 0;
}
