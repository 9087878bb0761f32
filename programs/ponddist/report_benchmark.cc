/*
 * Times measuring one path against a vertex together with formatting the trace line, cycling
 * through vertices prepared beforehand.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "lib/distance.h"
#include "programs/ponddist/report.h"

namespace {

// One pair measured and its trace line formatted, still without output.
void BM_MeasureAndFormat(benchmark::State& state) {
  std::vector<Coordinate> vertices;
  // Both coordinates stay within -128 to 127; 1024 is a power of two, so masking with 1023 wraps
  // the index.
  for (int64_t i = 0; i < 1024; ++i) vertices.push_back({(i * 37) % 256 - 128, (i * 91) % 256 - 128});
  const Path path{{-100, 20}, {90, -60}};
  char line[kMaxTraceLineLength];
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(writeTraceLine(line, measureVertex(path, vertices[i++ & 1023])));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MeasureAndFormat);

}  // namespace
