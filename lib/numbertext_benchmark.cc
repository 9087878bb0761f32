/*
 * Times writeRealText against snprintf and std::to_chars, all giving six fixed decimals. Three
 * loops cycle through the same ordinary values, so their times compare directly; two more repeat
 * the largest double, which writeRealText hands to the library instead of its integer path.
 */
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <limits>
#include <vector>

#include "lib/numbertext.h"

namespace {

// Values like those of a trace line: angles, lengths and heights.
std::vector<double> typicalValues() {
  std::vector<double> values;
  values.reserve(1024);
  // The largest value is about 582 (i = 1021), so the integer parts stay below 1000 and
  // writeRealText spells them without std::to_chars.
  for (int i = 0; i < 1024; ++i) values.push_back(i * 0.35124789 + (i % 7) * 37.2910467);
  return values;
}

void BM_WriteRealText(benchmark::State& state) {
  const std::vector<double> values = typicalValues();
  char buffer[kMaxRealTextLength];
  size_t i = 0;
  for (auto _ : state) {
    // The mask wraps the index because the table holds 1024 values, a power of two.
    benchmark::DoNotOptimize(writeRealText(buffer, values[i++ & 1023]));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WriteRealText);

void BM_Snprintf(benchmark::State& state) {
  const std::vector<double> values = typicalValues();
  // One byte more, for the NUL that snprintf appends.
  char buffer[kMaxRealTextLength + 1];
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.6f", values[i++ & 1023]));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Snprintf);

void BM_ToChars(benchmark::State& state) {
  const std::vector<double> values = typicalValues();
  char buffer[kMaxRealTextLength];
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        std::to_chars(buffer, buffer + sizeof buffer, values[i++ & 1023], std::chars_format::fixed, 6));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ToChars);

void BM_WriteRealTextLargest(benchmark::State& state) {
  char buffer[kMaxRealTextLength];
  double value = std::numeric_limits<double>::max();
  for (auto _ : state) {
    // Makes the compiler treat the value as unknown, so it cannot convert a constant ahead of
    // time.
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(writeRealText(buffer, value));
  }
}
BENCHMARK(BM_WriteRealTextLargest);

void BM_SnprintfLargest(benchmark::State& state) {
  char buffer[kMaxRealTextLength + 1];
  double value = std::numeric_limits<double>::max();
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.6f", value));
  }
}
BENCHMARK(BM_SnprintfLargest);

}  // namespace
