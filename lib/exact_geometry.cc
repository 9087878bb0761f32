#include "lib/exact_geometry.h"

#include <cmath>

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
  const double along = static_cast<double>(dot) / static_cast<double>(d.squaredLength());
  if (isInFileRange(path.start) && isInFileRange(path.end) && isInFileRange(vertex)) {
    // start + dot * d / |d|^2 over one common denominator, every step an
    // exact integer: one rounding in the conversion, one in the division,
    // so that a foot at (0.9, -0.3) reads as just that.
    const auto length = static_cast<Int128>(d.squaredLength());
    return {static_cast<double>(path.start.x * length + dot * d.dx) / static_cast<double>(length),
            static_cast<double>(path.start.y * length + dot * d.dy) / static_cast<double>(length), along};
  }
  return {static_cast<double>(path.start.x) + along * static_cast<double>(d.dx),
          static_cast<double>(path.start.y) + along * static_cast<double>(d.dy), along};
}

double segmentDistance(const Path& path, const Coordinate& vertex) {
  const PairDeltas d(path, vertex);
  const Uint128 length = d.squaredLength();
  if (length == 0) return std::nan("");
  const Int128 dot = d.dx * d.vx + d.dy * d.vy;
  if (dot >= 0 && static_cast<Uint128>(dot) <= length) return exactHeight(path, vertex);
  // Before the start, or beyond the end: the nearer end is the nearest point.
  const Int128 ex = dot < 0 ? d.vx : d.vx - d.dx, ey = dot < 0 ? d.vy : d.vy - d.dy;
  return std::sqrt(static_cast<double>(static_cast<Uint128>(ex * ex) + static_cast<Uint128>(ey * ey)));
}
