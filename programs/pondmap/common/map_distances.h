// The smallest distances of one map, by vertex and by path, from one
// measurement of every pair, as ponddist measures them: what a picture
// colours its vertices and paths by, and what GIS layers carry.
#ifndef PONDMAP_MAP_DISTANCES_H_
#define PONDMAP_MAP_DISTANCES_H_

#include <cstddef>
#include <optional>
#include <vector>

#include "lib/map_model.h"

namespace pondmap {

struct MapDistances {
  // Each vertex's own smallest distance over the map's paths that have a
  // line (a path of length zero measures nothing but NaN), and the first
  // path that gives it; NaN and no path where no path has a line. By the
  // vertex's position among all the map's vertices.
  std::vector<double> vertices;
  std::vector<std::optional<size_t>> vertexPaths;
  // Each path's smallest distance over all the map's vertices, as
  // calcMinPath gives it: kNoPairDistance when there is no vertex.
  std::vector<double> paths;
};

MapDistances distancesOf(const Map& map);

}  // namespace pondmap

#endif  // PONDMAP_MAP_DISTANCES_H_
