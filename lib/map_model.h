// The map model: the records that hold one map file, and their text form
// in the listing.
#ifndef PONDDIST_MAP_MODEL_H_
#define PONDDIST_MAP_MODEL_H_

#include <cstdint>
#include <string>
#include <vector>

// The difference a - b as 64-bit two's complement arithmetic gives it: the
// exact difference for any two coordinates a file can hold.
int64_t wrappingDifference(int64_t a, int64_t b);

// A grid point. Files only hold values in -128..127, but the fields are full
// 64-bit integers and every computation on them is defined for any value.
struct Coordinate {
  int64_t x = 0;
  int64_t y = 0;

  // Euclidean distance to `other`. Each difference is formed on the 64-bit
  // integers (wrapping, as two's complement does, for values no file can
  // hold), converted to double, and made absolute before squaring, so
  // a.distance(b) and b.distance(a) are equal to the bit.
  double distance(const Coordinate& other) const;

  bool operator==(const Coordinate&) const = default;
};

// True for a point a map file can hold: both coordinates in -128..127.
bool isInFileRange(const Coordinate& point);

struct Path {
  Coordinate start;
  Coordinate end;

  bool operator==(const Path&) const = default;
};

// Whether a straight line runs through the path: not for a path of length
// zero, whose start is its end. Such a path has no direction, so a vertex
// away from its point measures NaN and no perpendicular has a foot on it.
inline bool hasLine(const Path& path) { return path.start != path.end; }

// The distances use the vertices one by one; only pondmap's picture joins
// them into a closed outline.
struct Pond {
  std::vector<Coordinate> vertices;

  bool operator==(const Pond&) const = default;
};

struct Map {
  std::vector<Path> paths;
  std::vector<Pond> ponds;

  bool operator==(const Map&) const = default;
};

// The vertices of all the map's ponds together.
size_t amountVertices(const Map& map);

// Append the text form of a record to `out`: a coordinate as "{x y}", a path
// as "{start end}", a pond as "{[v1 v2 ...]}", a list as "[e1 e2 ...]".
void appendText(std::string& out, const Coordinate& coordinate);
void appendText(std::string& out, const Path& path);
void appendText(std::string& out, const Pond& pond);

template <typename Record>
void appendText(std::string& out, const std::vector<Record>& list) {
  out += '[';
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += ' ';
    appendText(out, list[i]);
  }
  out += ']';
}

#endif  // PONDDIST_MAP_MODEL_H_
