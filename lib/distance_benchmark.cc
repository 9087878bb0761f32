/*
 * Times measureVertex over a spread of vertices and one fixed path, whose length this overload
 * computes anew on each call.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "lib/distance.h"

namespace {

std::vector<Coordinate> spreadVertices() {
  std::vector<Coordinate> vertices;
  vertices.reserve(1024);
  for (int64_t i = 0; i < 1024; ++i) vertices.push_back({(i * 37) % 256 - 128, (i * 91) % 256 - 128});
  return vertices;
}

// One pair's arithmetic, without any output.
void BM_MeasureVertex(benchmark::State& state) {
  const std::vector<Coordinate> vertices = spreadVertices();
  const Path path{{-100, 20}, {90, -60}};
  size_t i = 0;
  // The mask wraps the index after 1024 vertices, which works because that is a power of two.
  for (auto _ : state) benchmark::DoNotOptimize(measureVertex(path, vertices[i++ & 1023]));
}
BENCHMARK(BM_MeasureVertex);

}  // namespace
