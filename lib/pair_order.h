// The one order in which the pairs of a map are visited: path by path, and
// for each path pond by pond and vertex by vertex. ponddist's trace lines
// come in this order, and so do the first pair among equals and the first
// NaN that every result names; everything that walks pairs or vertices
// walks them through here, so no caller can disagree.
#ifndef PONDDIST_PAIR_ORDER_H_
#define PONDDIST_PAIR_ORDER_H_

#include <cstddef>
#include <iterator>
#include <span>

#include "lib/map_model.h"

// A pair of a path and a pond vertex of one map, by their indices from 0.
struct PairIndex {
  size_t path = 0;
  size_t pond = 0;
  size_t vertex = 0;

  bool operator==(const PairIndex&) const = default;
};

// One vertex of a map, as the vertex walk gives it.
struct MapVertex {
  size_t pond;      // index of its pond
  size_t vertex;    // index within the pond
  size_t position;  // index among all the map's vertices, pond after pond
  Coordinate at;
};

// Every vertex of `ponds`, pond by pond, in file order; empty ponds give
// nothing. Use as `for (const MapVertex& vertex : MapVertices(map.ponds))`.
class MapVertices {
 public:
  class Iterator {
   public:
    using value_type = MapVertex;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    // From the vertex at `position` (among all the ponds' vertices) on.
    explicit Iterator(std::span<const Pond> ponds, size_t position = 0);

    const MapVertex& operator*() const { return current_; }
    const MapVertex* operator->() const { return &current_; }
    Iterator& operator++() {
      ++current_.vertex;
      ++current_.position;
      settle();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return current_.pond >= ponds_.size(); }

   private:
    // Move to the next vertex that exists, from where current_ points.
    void settle();

    std::span<const Pond> ponds_;
    MapVertex current_{0, 0, 0, {}};
  };

  explicit MapVertices(std::span<const Pond> ponds) : ponds_(ponds) {}
  Iterator begin() const { return Iterator(ponds_); }
  std::default_sentinel_t end() const { return {}; }

 private:
  std::span<const Pond> ponds_;
};

// One pair, as the pair walk gives it. `pathLength` is
// path.start.distance(path.end), computed once per path: the same double
// that measuring the pair on its own computes.
struct MapPair {
  PairIndex index;
  size_t vertexPosition;  // the vertex's index among all the map's vertices
  Path path;
  double pathLength;
  Coordinate vertex;
};

// Every pair of `paths` with the vertices of `ponds`, in the order above.
// Use as `for (const MapPair& pair : MapPairs(map))`.
class MapPairs {
 public:
  class Iterator {
   public:
    using value_type = MapPair;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    // From the pair of path `firstPath` and the vertex at `firstPosition`
    // on (later paths start at their first vertex, as ever).
    Iterator(std::span<const Path> paths, std::span<const Pond> ponds, size_t firstPath = 0,
             size_t firstPosition = 0);

    const MapPair& operator*() const { return current_; }
    const MapPair* operator->() const { return &current_; }
    Iterator& operator++();
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return current_.index.path >= paths_.size(); }

   private:
    // Take up the pair that vertices_ points at, or the next path's first.
    void settle();
    void startPath();

    std::span<const Path> paths_;
    std::span<const Pond> ponds_;
    MapVertices::Iterator vertices_;
    MapPair current_{};
  };

  explicit MapPairs(const Map& map) : paths_(map.paths), ponds_(map.ponds) {}
  MapPairs(std::span<const Path> paths, std::span<const Pond> ponds) : paths_(paths), ponds_(ponds) {}
  // The pairs of the paths from `firstPath` up to (not including) `endPath`
  // only, the first path's from its vertex at `firstPosition` on, with
  // their indices as in the whole map: a slice of the order.
  MapPairs(const Map& map, size_t firstPath, size_t endPath, size_t firstPosition = 0)
      : paths_(std::span(map.paths).first(endPath)),
        ponds_(map.ponds),
        firstPath_(firstPath),
        firstPosition_(firstPosition) {}
  Iterator begin() const { return Iterator(paths_, ponds_, firstPath_, firstPosition_); }
  std::default_sentinel_t end() const { return {}; }

 private:
  std::span<const Path> paths_;
  std::span<const Pond> ponds_;
  size_t firstPath_ = 0;
  size_t firstPosition_ = 0;
};

#endif  // PONDDIST_PAIR_ORDER_H_
