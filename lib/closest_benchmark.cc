#include <benchmark/benchmark.h>

#include <cstdint>

#include "lib/closest.h"
#include "lib/cross_products.h"

namespace {

// The largest map a file can hold, its points spread over the whole range
// by a fixed pseudo-random sequence, as the whole-run benchmark has it.
Map largestMap() {
  uint32_t state = 12345;
  const auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<int64_t>((state >> 16) % 256) - 128;
  };
  Map map;
  for (int i = 0; i < 127; ++i) map.paths.push_back({{next(), next()}, {next(), next()}});
  for (int i = 0; i < 127; ++i) {
    Pond& pond = map.ponds.emplace_back();
    for (int j = 0; j < 127; ++j) pond.vertices.push_back({next(), next()});
  }
  return map;
}

// The whole search on the largest map: 2,048,383 pairs.
void BM_FindClosestLargestMap(benchmark::State& state) {
  const Map map = largestMap();
  for (auto _ : state) benchmark::DoNotOptimize(findClosest(map));
  state.SetItemsProcessed(state.iterations() * 127 * 127 * 127);
}
BENCHMARK(BM_FindClosestLargestMap)->Unit(benchmark::kMicrosecond);

// The floor: every pair's cross product summed, nothing searched.
void BM_SumOfCrossProductsLargestMap(benchmark::State& state) {
  const Map map = largestMap();
  const VertexColumns columns = columnsOf(map.ponds);
  for (auto _ : state) {
    int64_t sum = 0;
    for (const Path& path : map.paths) sum += sumOfCrossProducts(columns, directionOf(path));
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 127 * 127 * 127);
}
BENCHMARK(BM_SumOfCrossProductsLargestMap)->Unit(benchmark::kMicrosecond);

}  // namespace
