#include "minpath.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <string_view>

#include "numbertext.h"
#include "output.h"

namespace {

constexpr double kLargest = std::numeric_limits<double>::max();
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

namespace {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 Uint128;

// The integer geometry of a pair: the path's direction (dx, dy) and the
// vertex seen from the path's start (vx, vy). The differences wrap at 64
// bits like Coordinate::distance's. Each product of two is at most 2^126 in
// size, and the two in a cross or dot product cannot both be that large
// with opposite signs, so 128 bits hold every step exactly (the squared
// length, up to 2^127, unsigned).
struct PairDeltas {
  Int128 dx, dy, vx, vy;

  explicit PairDeltas(const Path& path, const Coordinate& vertex)
      : dx(wrappingDifference(path.end.x, path.start.x)),
        dy(wrappingDifference(path.end.y, path.start.y)),
        vx(wrappingDifference(vertex.x, path.start.x)),
        vy(wrappingDifference(vertex.y, path.start.y)) {}

  Uint128 squaredLength() const { return static_cast<Uint128>(dx * dx) + static_cast<Uint128>(dy * dy); }
};

}  // namespace

double exactHeight(const Path& path, const Coordinate& vertex) {
  const PairDeltas d(path, vertex);
  const Int128 cross = d.dx * d.vy - d.dy * d.vx;
  return static_cast<double>(cross < 0 ? -cross : cross) / std::sqrt(static_cast<double>(d.squaredLength()));
}

FootPoint footOnLine(const Path& path, const Coordinate& vertex) {
  const PairDeltas d(path, vertex);
  const Int128 dot = d.dx * d.vx + d.dy * d.vy;
  if (isInFileRange(path.start) && isInFileRange(path.end) && isInFileRange(vertex)) {
    // start + dot * d / |d|^2 over one common denominator, every step an
    // exact integer: one rounding in the conversion, one in the division,
    // so that a foot at (0.9, -0.3) reads as just that.
    const auto length = static_cast<Int128>(d.squaredLength());
    return {static_cast<double>(path.start.x * length + dot * d.dx) / static_cast<double>(length),
            static_cast<double>(path.start.y * length + dot * d.dy) / static_cast<double>(length)};
  }
  const double t = static_cast<double>(dot) / static_cast<double>(d.squaredLength());
  return {static_cast<double>(path.start.x) + t * static_cast<double>(d.dx),
          static_cast<double>(path.start.y) + t * static_cast<double>(d.dy)};
}

char* writeTraceLine(char* out, const VertexMeasure& measure) {
  const double numbers[] = {measure.alpha, measure.c, measure.cinitial, measure.ainitial, measure.height};
  // One number per label, or kMaxTraceLineLength does not bound the line.
  static_assert(std::size(numbers) == std::size(kTraceLabels));
  for (size_t i = 0; i < std::size(numbers); ++i) {
    out = writeRealText(copyText(out, kTraceLabels[i]), numbers[i]);
  }
  *out++ = '\n';
  return out;
}

double calcMinPath(const Path& path, const std::vector<Pond>& ponds) {
  double minDist = kLargest;
  // The path's length once, not once per vertex: the same double either way.
  const double cinitial = path.start.distance(path.end);
  char line[kMaxTraceLineLength];
  for (const Pond& pond : ponds) {
    for (const Coordinate& vertex : pond.vertices) {
      const VertexMeasure measure = measureVertex(path, cinitial, vertex);
      minDist = pickMin(minDist, measure.height);
      const char* end = writeTraceLine(line, measure);
      writeOut(std::string_view(line, static_cast<size_t>(end - line)));
    }
  }
  return minDist;
}

double calcMin(const std::vector<Map>& maps) {
  double minDist = kLargest;
  for (const Map& map : maps) {
    for (const Path& path : map.paths) {
      minDist = pickMin(minDist, calcMinPath(path, map.ponds));
    }
  }
  return minDist;
}
