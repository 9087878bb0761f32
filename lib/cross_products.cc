#include "lib/cross_products.h"

#include <algorithm>
#include <limits>

MapVertex VertexColumns::vertexAt(size_t position) const {
  // The last pond that starts at or before the position; empty ponds start
  // where the next one does, and upper_bound passes over them.
  const auto after = std::upper_bound(pondStarts.begin(), pondStarts.end(), position);
  const auto pond = static_cast<size_t>(after - pondStarts.begin()) - 1;
  return {pond, position - pondStarts[pond], position, {x[position], y[position]}};
}

VertexColumns columnsOf(const std::vector<Pond>& ponds) {
  VertexColumns columns;
  for (const Pond& pond : ponds) {
    columns.pondStarts.push_back(columns.x.size());
    for (const Coordinate& vertex : pond.vertices) {
      columns.x.push_back(static_cast<int16_t>(vertex.x));
      columns.y.push_back(static_cast<int16_t>(vertex.y));
    }
  }
  return columns;
}

PathDirection directionOf(const Path& path) {
  const int64_t dx = path.end.x - path.start.x, dy = path.end.y - path.start.y;
  return {static_cast<int16_t>(dx), static_cast<int16_t>(dy),
          static_cast<int32_t>(dy * path.start.x - dx * path.start.y)};
}

// Each of the loops below is a plain reduction over the two arrays with no
// branch the compiler cannot turn into a select, which is what it
// vectorises (g++ -O3 -fopt-info-vec reports them). The cross product is
// written as 16-bit values widened by their multiplication, which SSE2 does
// in one step; a 32-bit multiply it has not.

// The cross product of the vertex (x, y).
inline int32_t crossOf(int16_t x, int16_t y, const PathDirection& path) {
  return int32_t{path.dx} * int32_t{y} - int32_t{path.dy} * int32_t{x} + path.offset;
}

size_t chunksOf(const VertexColumns& columns) { return (columns.x.size() + kCrossChunk - 1) / kCrossChunk; }

namespace {

// The smallest |cross| of the `amount` vertices from `xs`, `ys`.
int32_t smallestOfRun(const int16_t* xs, const int16_t* ys, size_t amount, const PathDirection& path) {
  int32_t smallest = std::numeric_limits<int32_t>::max();
  for (size_t i = 0; i < amount; ++i) {
    const int32_t cross = crossOf(xs[i], ys[i], path);
    const int32_t magnitude = cross < 0 ? -cross : cross;
    smallest = magnitude < smallest ? magnitude : smallest;
  }
  return smallest;
}

}  // namespace

int32_t smallestAbsCross(const VertexColumns& columns, const PathDirection& path) {
  return smallestOfRun(columns.x.data(), columns.y.data(), columns.x.size(), path);
}

void chunkMinimaInto(const VertexColumns& columns, const PathDirection& path, int32_t* out) {
  const size_t amount = columns.x.size();
  for (size_t start = 0; start < amount; start += kCrossChunk) {
    *out++ = smallestOfRun(columns.x.data() + start, columns.y.data() + start,
                           std::min(kCrossChunk, amount - start), path);
  }
}

int32_t absCrossAt(const VertexColumns& columns, const PathDirection& path, size_t position) {
  const int32_t cross = crossOf(columns.x[position], columns.y[position], path);
  return cross < 0 ? -cross : cross;
}

size_t firstWithAbsCross(const VertexColumns& columns, const PathDirection& path, int32_t value) {
  const size_t amount = columns.x.size();
  for (size_t i = 0; i < amount; ++i) {
    const int32_t cross = crossOf(columns.x[i], columns.y[i], path);
    if (cross == value || cross == -value) return i;
  }
  return amount;
}

int64_t sumOfCrossProducts(const VertexColumns& columns, const PathDirection& path) {
  const int16_t* xs = columns.x.data();
  const int16_t* ys = columns.y.data();
  const size_t amount = columns.x.size();
  int64_t sum = 0;
  for (size_t i = 0; i < amount; ++i) sum += crossOf(xs[i], ys[i], path);
  return sum;
}
