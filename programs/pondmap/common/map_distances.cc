#include "common/map_distances.h"

#include <cmath>
#include <limits>

#include "lib/distance.h"
#include "lib/pair_order.h"

namespace pondmap {

MapDistances distancesOf(const Map& map) {
  const size_t vertices = amountVertices(map);
  MapDistances distances{std::vector<double>(vertices, std::numeric_limits<double>::quiet_NaN()),
                         std::vector<std::optional<size_t>>(vertices),
                         std::vector<double>(map.paths.size(), kNoPairDistance)};
  for (const MapPair& pair : MapPairs(map)) {
    const double height = measureVertex(pair.path, pair.pathLength, pair.vertex).height;
    double& pathSmallest = distances.paths[pair.index.path];
    pathSmallest = pickMin(pathSmallest, height);
    if (!hasLine(pair.path)) continue;
    double& smallest = distances.vertices[pair.vertexPosition];
    // A NaN so far (none yet, or a vertex on a path's start) gives way to
    // the next height, as the picture has always coloured it.
    const double next = std::isnan(smallest) ? height : pickMin(smallest, height);
    const bool same = next == smallest || (std::isnan(next) && std::isnan(smallest));
    if (!same || !distances.vertexPaths[pair.vertexPosition])
      distances.vertexPaths[pair.vertexPosition] = pair.index.path;
    smallest = next;
  }
  return distances;
}

}  // namespace pondmap
