// The maps as geographic features, as GIS tools take them: each path a line,
// each pond an area (or, where its outline is no simple polygon, a line or
// a point), on request each vertex a point, and each map's closest pair the
// line from its vertex to the foot of the perpendicular. Coordinates are
// the grid's own units.
#ifndef PONDMAP_EXPORT_FEATURES_H_
#define PONDMAP_EXPORT_FEATURES_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/map_inputs.h"
#include "common/plane_point.h"

namespace pondmap::export_ {

enum class FeatureKind { kPath, kPond, kVertex, kClosest };
enum class Shape { kPoint, kLineString, kPolygon };

struct Feature {
  FeatureKind kind;
  Shape shape;
  std::vector<PlanePoint> points;  // a polygon's ring closed: its last point is its first
  const MapInput* input;
  std::optional<size_t> path, pond, vertex;  // a vertex's path: the one that gives its distance
  std::optional<double> length;              // a path's
  // As ponddist measures it: the closest pair's, or a vertex's smallest
  // over the paths with a line (NaN where none gives one).
  std::optional<double> distance;
  std::optional<double> exact{};           // the closest pair's exact height
  std::optional<double> area{};            // a pond's, where its outline is a simple ring
  std::optional<double> perimeter{};       // a pond's outline, closed
  std::optional<size_t> amountVertices{};  // a pond's
};

// The features of one map, in this order: its paths, its ponds (a pond
// without vertices has none), with `withVertices` every vertex with its
// smallest distance, and its closest pair where it has a finite distance.
std::vector<Feature> featuresOf(const MapInput& input, bool withVertices);

// The shape a pond's outline makes: a Polygon where the vertices, with
// repeats in a row dropped, make a simple ring around some area (its ring
// then counterclockwise, as RFC 7946 asks, from vertex 0 still: the others
// reversed where they ran clockwise); otherwise a Point for one distinct
// vertex, or a LineString along the outline (closed where it has three or
// more points) for two, for vertices on one line, and for an outline that
// crosses or touches itself. Its perimeter is the outline's length, its
// area (a Polygon's only) what the ring encloses, both from the exact
// integers.
Feature pondFeature(const std::vector<Coordinate>& vertices);

std::string_view nameOf(FeatureKind kind);

}  // namespace pondmap::export_

#endif  // PONDMAP_EXPORT_FEATURES_H_
