// The distance computation: how close the pond vertices of each map come to
// the straight lines through its paths.
#ifndef PONDDIST_MINPATH_H_
#define PONDDIST_MINPATH_H_

#include <cstddef>
#include <string_view>
#include <vector>

#include "numbertext.h"
#include "structs.h"

// The smaller of a and b, tested in this order: -infinity if either is
// -infinity, else a NaN if either is a NaN (so a NaN, once in a running
// minimum, stays), else the smaller, -0 counting as smaller than +0.
double pickMin(double a, double b);

// One path against one vertex: the values the trace line shows.
struct VertexMeasure {
  double alpha;     // angle at the path's start between its end and the vertex
  double c;         // distance from the path's start to the vertex
  double cinitial;  // length of the path
  double ainitial;  // distance from the path's end to the vertex
  double height;    // distance from the vertex to the line through the path
};

// Measure `vertex` against the infinite straight line through `path` by the
// law of cosines. A vertex on the line measures 0, also where rounding puts
// the cosine just beyond +-1, and also at the path's start. A path of length
// zero has no line: its other vertices measure NaN.
VertexMeasure measureVertex(const Path& path, const Coordinate& vertex);

// The same, with the path's length `length` (path.start.distance(path.end))
// already known, as for every vertex of a path in turn.
VertexMeasure measureVertex(const Path& path, double length, const Coordinate& vertex);

// The distance from `vertex` to the infinite straight line through `path`,
// as exact as a double can hold it: |dx * (vy - sy) - dy * (vx - sx)| /
// sqrt(dx * dx + dy * dy), with (dx, dy) from the path's start s to its end
// and v the vertex. The cross product and the squared length are formed
// exactly in integers, then converted; one square root and one division
// follow, so the result is within about one unit in the last place. NaN for
// a path of length zero. measureVertex's law of cosines cancels badly near
// the line; this does not, and serves to check it.
double exactHeight(const Path& path, const Coordinate& vertex);

// The foot of the perpendicular from `vertex` to the line through `path`,
// as exact as a double holds it: start + t * (end - start) with t the exact
// integer dot product over the exact squared length. NaN for a path of
// length zero.
struct FootPoint {
  double x;
  double y;
};
FootPoint footOnLine(const Path& path, const Coordinate& vertex);

// The labels of a trace line, in order, each followed by one of its five
// numbers; a line feed ends the line. "cinital", not "cinitial": the label
// has always been spelt so, and the scripts that read the trace match it
// byte for byte.
inline constexpr std::string_view kTraceLabels[] = {
    "alpha: ", ", c: ", ", cinital: ", ", ainitial: ", ", h: "};

// Longest trace line: the labels, five numbers of the longest text the
// number writer produces, and the line feed. Derived, so that the line
// buffer grows with the writer's maximum.
inline constexpr size_t kMaxTraceLineLength = [] {
  size_t length = 1;
  for (const std::string_view label : kTraceLabels) length += label.size() + kMaxRealTextLength;
  return length;
}();

// Write the trace line of `measure` into `out`, which must have room for
// kMaxTraceLineLength bytes; returns the end. Ends in a line feed.
char* writeTraceLine(char* out, const VertexMeasure& measure);

// The smallest height of any vertex of `ponds` over `path`, writing one trace
// line per vertex to standard output. The largest finite double when there
// are no vertices.
double calcMinPath(const Path& path, const std::vector<Pond>& ponds);

// The smallest calcMinPath over every path of every map, each path measured
// against the ponds of its own map. The largest finite double when nothing
// was measured.
double calcMin(const std::vector<Map>& maps);

#endif  // PONDDIST_MINPATH_H_
