/*
 * Checks the vertex columns against positions known by hand, and the integer searches against
 * cross products recomputed pair by pair in 64 bits from differences to the path's start, without
 * the precomputed offset.
 */
#include "lib/cross_products.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

TEST(VertexColumnsTest, PositionsMapBackToPondAndVertexPastEmptyPonds) {
  const std::vector<Pond> ponds = {Pond{}, Pond{{{1, 2}, {3, 4}}}, Pond{}, Pond{}, Pond{{{5, 6}}}, Pond{}};
  const VertexColumns columns = columnsOf(ponds);
  ASSERT_EQ(columns.x, (std::vector<int16_t>{1, 3, 5}));
  // The ponds start at 0, 0, 2, 2, 2, 3, so position 2 belongs to pond 4, the last that starts at
  // or before it.
  const struct { size_t position, pond, vertex; } cases[] = {{0, 1, 0}, {1, 1, 1}, {2, 4, 0}};
  for (const auto& c : cases) {
    const MapVertex vertex = columns.vertexAt(c.position);
    EXPECT_EQ(vertex.pond, c.pond) << c.position;
    EXPECT_EQ(vertex.vertex, c.vertex) << c.position;
  }
}

TEST(CrossProductsTest, ChunkMinimaAndTheFirstOfTheSmallestAgreeWithEachPair) {
  // More vertices than a chunk holds, and a last chunk that is not full.
  Pond pond;
  for (int64_t i = 0; i < 3 * static_cast<int64_t>(kCrossChunk) + 5; ++i) {
    pond.vertices.push_back({(i * 37) % 256 - 128, (i * 91) % 256 - 128});
  }
  const VertexColumns columns = columnsOf({pond});
  const Path path{{-100, 20}, {90, -60}};
  const PathDirection direction = directionOf(path);
  std::vector<int32_t> minima(chunksOf(columns));
  ASSERT_EQ(minima.size(), 4u);
  chunkMinimaInto(columns, direction, minima.data());
  int32_t smallest = INT32_MAX;
  size_t first = 0;
  for (size_t i = 0; i < pond.vertices.size(); ++i) {
    const Coordinate& v = pond.vertices[i];
    const int64_t dx = path.end.x - path.start.x, dy = path.end.y - path.start.y;
    const auto cross =
        static_cast<int32_t>(std::llabs(dx * (v.y - path.start.y) - dy * (v.x - path.start.x)));
    EXPECT_EQ(absCrossAt(columns, direction, i), cross) << i;
    EXPECT_LE(minima[i / kCrossChunk], cross) << i;
    // Strictly less keeps the first of equals, which is what firstWithAbsCross must return.
    if (cross < smallest) smallest = cross, first = i;
  }
  EXPECT_EQ(smallestAbsCross(columns, direction), smallest);
  EXPECT_EQ(firstWithAbsCross(columns, direction, smallest), first);
  // The search compares both signs, so -1 would match a cross product of 1 too; here each is 190 *
  // (y - 20) + 80 * (x + 100), a multiple of 10.
  EXPECT_EQ(firstWithAbsCross(columns, direction, -1), pond.vertices.size());  // none
}

}  // namespace
