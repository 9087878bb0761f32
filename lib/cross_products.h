// The integer cross products of a path with every vertex of a map, in
// loops that the compiler vectorises: for points in a file's range
// (-128..127) the coordinates and the path's direction fit 16 bits and
// every product and sum 32, so one vector register holds eight coordinates
// and multiplies them with the machine's 16-bit multiplies.
#ifndef PONDDIST_CROSS_PRODUCTS_H_
#define PONDDIST_CROSS_PRODUCTS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lib/map_model.h"
#include "lib/pair_order.h"

// The vertices of a map in vertex order, one array per axis, and where
// each pond's vertices start.
struct VertexColumns {
  std::vector<int16_t> x, y;
  std::vector<size_t> pondStarts;  // one per pond, ascending

  // The pond and the index within it of the vertex at `position`.
  MapVertex vertexAt(size_t position) const;
};

// The columns of `ponds`; every vertex must lie in a file's range.
VertexColumns columnsOf(const std::vector<Pond>& ponds);

// A path in a file's range as the loops take it: its direction (dx, dy)
// from start to end, and the cross product's constant part, so that the
// cross product of a vertex (x, y) is dx * y - dy * x + offset, which is
// dx * (y - startY) - dy * (x - startX).
struct PathDirection {
  int16_t dx, dy;
  int32_t offset;
};
PathDirection directionOf(const Path& path);

// The smallest |cross| over all vertices: the path's smallest exact height
// times its length. INT32_MAX for none.
int32_t smallestAbsCross(const VertexColumns& columns, const PathDirection& path);

// The vertices in chunks of kCrossChunk (the last may be shorter), and the
// smallest |cross| of each chunk into `out`, which must have room for
// chunksOf(columns) values: what tells at a glance which chunks can hold a
// vertex near the line.
inline constexpr size_t kCrossChunk = 64;
size_t chunksOf(const VertexColumns& columns);
void chunkMinimaInto(const VertexColumns& columns, const PathDirection& path, int32_t* out);

// |cross| of one vertex.
int32_t absCrossAt(const VertexColumns& columns, const PathDirection& path, size_t position);

// The position of the first vertex whose |cross| is `value`, or the
// number of vertices when none is.
size_t firstWithAbsCross(const VertexColumns& columns, const PathDirection& path, int32_t value);

// The sum of the cross products of every path with every vertex: the
// work of the search, without the search, for the benchmarks' floor.
int64_t sumOfCrossProducts(const VertexColumns& columns, const PathDirection& path);

#endif  // PONDDIST_CROSS_PRODUCTS_H_
