#include "lib/distance.h"

#include <cmath>

namespace {

constexpr double kHalfPi = 1.5707963267948966;

}  // namespace

double pickMin(double a, double b) {
  constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();
  if (a == kMinusInfinity || b == kMinusInfinity) return kMinusInfinity;
  if (std::isnan(a)) return a;
  if (std::isnan(b)) return b;
  if (a == b) return std::signbit(a) ? a : b;
  return a < b ? a : b;
}

VertexMeasure measureVertex(const Path& path, const Coordinate& vertex) {
  return measureVertex(path, path.start.distance(path.end), vertex);
}

VertexMeasure measureVertex(const Path& path, double length, const Coordinate& vertex) {
  VertexMeasure m;
  m.cinitial = length;
  m.ainitial = path.end.distance(vertex);
  m.c = path.start.distance(vertex);
  double r = ((m.ainitial * m.ainitial - m.cinitial * m.cinitial) - m.c * m.c) / ((-2 * m.cinitial) * m.c);
  // Rounding leaves the cosine of a vertex on the line just beyond +-1 at
  // times, where the arc sine would give NaN for a distance of 0. A NaN
  // (no line, or the vertex at the start) stays NaN here.
  if (r > 1) r = 1;
  if (r < -1) r = -1;
  m.alpha = kHalfPi - std::asin(r);
  m.height = std::sin(m.alpha) * m.c;
  // The angle is undefined at the start itself, but the vertex lies on the
  // line through it.
  if (m.c == 0) m.height = 0;
  return m;
}

PointPathResult resultOfPointPath(const Path& path, const std::vector<Pond>& ponds) {
  PointPathResult result = PointPathResult::kNothingMeasured;
  for (const MapVertex& vertex : MapVertices(ponds)) {
    if (vertex.at != path.start) return PointPathResult::kNaN;
    result = PointPathResult::kZero;
  }
  return result;
}

double calcMinPath(const Path& path, const std::vector<Pond>& ponds) {
  return calcMinPath(path, ponds, [](const VertexMeasure&) {});
}

double calcMin(const std::vector<Map>& maps) {
  return calcMin(maps, [](const VertexMeasure&) {});
}
