#include "export/export_features.h"

#include <algorithm>
#include <cmath>

#include "common/map_distances.h"
#include "lib/closest.h"
#include "lib/exact_geometry.h"

namespace pondmap::export_ {

namespace {

PlanePoint pointOf(const Coordinate& point) {
  return {static_cast<double>(point.x), static_cast<double>(point.y)};
}

// Twice the signed area of the triangle a, b, c: positive counterclockwise,
// 0 on one line. Exact for any coordinate a file holds.
int64_t turn(const Coordinate& a, const Coordinate& b, const Coordinate& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether c, on the line through a and b, lies on the segment a-b.
bool within(const Coordinate& a, const Coordinate& b, const Coordinate& c) {
  return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
         c.y <= std::max(a.y, b.y);
}

// Whether the segments a-b and c-d have a point in common.
bool meet(const Coordinate& a, const Coordinate& b, const Coordinate& c, const Coordinate& d) {
  const int64_t abc = turn(a, b, c), abd = turn(a, b, d), cda = turn(c, d, a), cdb = turn(c, d, b);
  if (((abc > 0 && abd < 0) || (abc < 0 && abd > 0)) && ((cda > 0 && cdb < 0) || (cda < 0 && cdb > 0)))
    return true;
  return (abc == 0 && within(a, b, c)) || (abd == 0 && within(a, b, d)) || (cda == 0 && within(c, d, a)) ||
         (cdb == 0 && within(c, d, b));
}

// Whether the closed ring through `ring` (no repeats in a row, first not
// repeated at the end) crosses or touches itself anywhere but where
// neighbouring edges share their corner.
bool isSimpleRing(const std::vector<Coordinate>& ring) {
  const size_t n = ring.size();
  for (size_t i = 0; i < n; ++i) {
    const Coordinate &a = ring[i], &b = ring[(i + 1) % n];
    // The next edge may only share b: not turn straight back along this one.
    const Coordinate& c = ring[(i + 2) % n];
    if (turn(a, b, c) == 0 && !within(a, c, b)) return false;
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours across the ring's start
      if (meet(a, b, ring[j], ring[(j + 1) % n])) return false;
    }
  }
  return true;
}

int64_t twiceArea(const std::vector<Coordinate>& ring) {
  int64_t area = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    const Coordinate &a = ring[i], &b = ring[(i + 1) % ring.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area;
}

Feature closestFeature(const MapInput& input, const SmallestDistance& measured) {
  const Path& path = input.map.paths[measured.pair.path];
  const Coordinate& vertex = input.map.ponds[measured.pair.pond].vertices[measured.pair.vertex];
  Feature feature{FeatureKind::kClosest, Shape::kPoint,
                  {pointOf(vertex)},     &input,
                  measured.pair.path,    measured.pair.pond,
                  measured.pair.vertex,  std::nullopt,
                  measured.distance,     exactHeight(path, vertex)};
  const FootPoint foot = footOnLine(path, vertex);
  // On the line, or at the point of a path without one, there is no line
  // to draw: the vertex is the place.
  if (hasLine(path) && (foot.x != pointOf(vertex).x || foot.y != pointOf(vertex).y)) {
    feature.shape = Shape::kLineString;
    feature.points.push_back({foot.x, foot.y});
  }
  return feature;
}

Feature pathFeature(const MapInput& input, size_t index) {
  const Path& path = input.map.paths[index];
  // A path of length zero is a point, not a line.
  Feature feature{FeatureKind::kPath,
                  hasLine(path) ? Shape::kLineString : Shape::kPoint,
                  {pointOf(path.start)},
                  &input,
                  index,
                  {},
                  {},
                  path.start.distance(path.end),
                  {}};
  if (hasLine(path)) feature.points.push_back(pointOf(path.end));
  return feature;
}

Feature vertexFeature(const MapInput& input, const MapVertex& vertex, const MapDistances& distances) {
  return {FeatureKind::kVertex,
          Shape::kPoint,
          {pointOf(vertex.at)},
          &input,
          distances.vertexPaths[vertex.position],
          vertex.pond,
          vertex.vertex,
          {},
          distances.vertices[vertex.position]};
}

// The length of the closed outline through `ring` (there and back for two
// points), each edge's from its exact integer square.
double perimeterOf(const std::vector<Coordinate>& ring) {
  double length = 0;
  for (size_t i = 0; i < ring.size(); ++i) length += ring[i].distance(ring[(i + 1) % ring.size()]);
  return length;
}

}  // namespace

std::string_view nameOf(FeatureKind kind) {
  static constexpr std::string_view kNames[] = {"path", "pond", "vertex", "closest"};
  return kNames[static_cast<size_t>(kind)];
}

Feature pondFeature(const std::vector<Coordinate>& vertices) {
  std::vector<Coordinate> ring;
  for (const Coordinate& vertex : vertices) {
    if (ring.empty() || ring.back() != vertex) ring.push_back(vertex);
  }
  while (ring.size() > 1 && ring.back() == ring.front()) ring.pop_back();
  Feature feature{FeatureKind::kPond, Shape::kLineString, {}, nullptr, {}, {}, {}, {}, {}};
  feature.amountVertices = vertices.size();
  feature.perimeter = perimeterOf(ring);
  const int64_t area = ring.size() >= 3 ? twiceArea(ring) : 0;
  if (area != 0 && isSimpleRing(ring)) {
    feature.shape = Shape::kPolygon;
    feature.area = static_cast<double>(area < 0 ? -area : area) / 2;
    if (area < 0) std::reverse(ring.begin() + 1, ring.end());
  } else if (ring.size() == 1) {
    feature.shape = Shape::kPoint;
  }
  for (const Coordinate& point : ring) feature.points.push_back(pointOf(point));
  // A polygon's ring is closed; so is the outline of three or more points.
  if (feature.shape == Shape::kPolygon || ring.size() >= 3) feature.points.push_back(pointOf(ring.front()));
  return feature;
}

std::vector<Feature> featuresOf(const MapInput& input, bool withVertices) {
  std::vector<Feature> features;
  const Map& map = input.map;
  for (size_t p = 0; p < map.paths.size(); ++p) features.push_back(pathFeature(input, p));
  for (size_t q = 0; q < map.ponds.size(); ++q) {
    if (map.ponds[q].vertices.empty()) continue;
    Feature feature = pondFeature(map.ponds[q].vertices);
    feature.input = &input;
    feature.pond = q;
    features.push_back(feature);
  }
  if (withVertices) {
    const MapDistances distances = distancesOf(map);
    for (const MapVertex& vertex : MapVertices(map.ponds)) {
      features.push_back(vertexFeature(input, vertex, distances));
    }
  }
  const SmallestDistance measured = findClosest(map).measured;
  if (measured.found && std::isfinite(measured.distance)) features.push_back(closestFeature(input, measured));
  return features;
}

}  // namespace pondmap::export_
