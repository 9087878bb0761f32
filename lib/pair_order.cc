/*
 * Walks the pairs of a map by running a vertex iterator afresh for each path. After every move an
 * iterator settles: it skips empty ponds, or goes on to the next path, until its current item is
 * one that exists or its pond or path index reaches the end.
 */
#include "lib/pair_order.h"

MapVertices::Iterator::Iterator(std::span<const Pond> ponds, size_t position) : ponds_(ponds) {
  // Pass over whole ponds first, then settle within the one it falls in.
  current_.position = position;
  // With pond sizes 2, 0, 1 and position 2, this passes ponds 0 and 1 and leaves vertex 0 of pond
  // 2.
  while (current_.pond < ponds_.size() && position >= ponds_[current_.pond].vertices.size()) {
    position -= ponds_[current_.pond].vertices.size();
    ++current_.pond;
  }
  current_.vertex = position;
  settle();
}

void MapVertices::Iterator::settle() {
  while (current_.pond < ponds_.size()) {
    const std::vector<Coordinate>& vertices = ponds_[current_.pond].vertices;
    if (current_.vertex < vertices.size()) {
      current_.at = vertices[current_.vertex];
      return;
    }
    ++current_.pond;
    current_.vertex = 0;
  }
}

MapPairs::Iterator::Iterator(std::span<const Path> paths, std::span<const Pond> ponds, size_t firstPath,
                             size_t firstPosition)
    : paths_(paths), ponds_(ponds) {
  current_.index.path = firstPath;
  startPath();
  // Replaces the start that startPath() set, so the offset applies to the first path only.
  vertices_ = MapVertices::Iterator(ponds_, firstPosition);
  settle();
}

MapPairs::Iterator& MapPairs::Iterator::operator++() {
  ++vertices_;
  settle();
  return *this;
}

void MapPairs::Iterator::startPath() {
  if (current_.index.path < paths_.size()) {
    current_.path = paths_[current_.index.path];
    current_.pathLength = current_.path.start.distance(current_.path.end);
  }
  vertices_ = MapVertices::Iterator(ponds_);
}

void MapPairs::Iterator::settle() {
  while (current_.index.path < paths_.size()) {
    if (vertices_ != std::default_sentinel) {
      current_.index.pond = vertices_->pond;
      current_.index.vertex = vertices_->vertex;
      current_.vertexPosition = vertices_->position;
      current_.vertex = vertices_->at;
      return;
    }
    // Without any vertices this passes every path in turn, and the walk ends empty.
    ++current_.index.path;
    startPath();
  }
}
