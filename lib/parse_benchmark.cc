#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lib/parse.h"

namespace {

// The largest map a file can hold: 127 paths, 127 ponds of 127 vertices.
std::string largestMap() {
  std::string map = "127\n";
  for (int i = 0; i < 127; ++i) map += "-128 127 " + std::to_string(i - 64) + " -99\n";
  map += "127\n";
  for (int i = 0; i < 127; ++i) {
    map += "127\n";
    for (int j = 0; j < 127; ++j) map += std::to_string(i - 64) + " " + std::to_string(j - 128) + "\n";
  }
  return map;
}

std::string writeTemporaryMap(const std::string& content, off_t totalSize) {
  char path[] = "/tmp/ponddist-bench-XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0 || ::write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()) ||
      ::ftruncate(fd, std::max<off_t>(totalSize, static_cast<off_t>(content.size()))) != 0) {
    std::abort();
  }
  ::close(fd);
  return path;
}

void runParseMap(benchmark::State& state, off_t totalSize) {
  const std::string content = largestMap();
  const std::string path = writeTemporaryMap(content, totalSize);
  for (auto _ : state) benchmark::DoNotOptimize(parseMap(path));
  ::unlink(path.c_str());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(content.size()));
}

void BM_ParseLargestMap(benchmark::State& state) { runParseMap(state, 0); }
BENCHMARK(BM_ParseLargestMap);

// The same map followed by a gigabyte that must never be read (sparse, so
// it takes no disk): the figure must match the one above.
void BM_ParseLargestMapBeforeAGigabyte(benchmark::State& state) { runParseMap(state, off_t{1} << 30); }
BENCHMARK(BM_ParseLargestMapBeforeAGigabyte);

}  // namespace
