// The geometry of a pair computed exactly in integers, beside ponddist's law
// of cosines: the height as exact as a double holds it, and the foot of the
// perpendicular. ponddist's arithmetic cancels badly next to a line; these
// do not, and serve to check it and to say where the closest point lies.
#ifndef PONDDIST_EXACT_GEOMETRY_H_
#define PONDDIST_EXACT_GEOMETRY_H_

#include "lib/map_model.h"

// The distance from `vertex` to the infinite straight line through `path`:
// |dx * (vy - sy) - dy * (vx - sx)| / sqrt(dx * dx + dy * dy), with (dx, dy)
// from the path's start s to its end and v the vertex. The cross product and
// the squared length are formed exactly in integers, then converted; one
// square root and one division follow, so the result is within about one
// unit in the last place. NaN for a path of length zero.
double exactHeight(const Path& path, const Coordinate& vertex);

// The foot of the perpendicular from a vertex to the line through a path.
struct FootPoint {
  double x;
  double y;
  // Where the foot falls along the path: 0 at its start, 1 at its end, the
  // exact integer dot product over the exact squared length, one division.
  double along;
};

// The foot for `vertex` and `path`, as exact as a double holds it: start +
// along * (end - start). NaN in every field for a path of length zero.
FootPoint footOnLine(const Path& path, const Coordinate& vertex);

// The distance from `vertex` to the segment from the path's start to its
// end, as point-to-line tools of GIS measure it: exactHeight where the foot
// falls on the segment (0 <= along <= 1, decided on the exact integers),
// otherwise the distance to the nearer end, the square root of an exact
// integer. NaN for a path of length zero.
double segmentDistance(const Path& path, const Coordinate& vertex);

#endif  // PONDDIST_EXACT_GEOMETRY_H_
