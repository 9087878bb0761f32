/*
 * Computes distances between grid points and writes the records as nested text. The appendText
 * overloads build on each other: a path writes two coordinates, and a pond hands its vertex list
 * to the header's template, which calls back for each coordinate.
 */
#include "lib/map_model.h"

#include <cmath>

#include "lib/numbertext.h"

int64_t wrappingDifference(int64_t a, int64_t b) {
  // Unsigned arithmetic wraps by definition, so even coordinates no file
  // can hold (say INT64_MIN and 1) never reach undefined behaviour.
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}

double Coordinate::distance(const Coordinate& other) const {
  // The absolute value is taken on the double because a wrapped difference can be INT64_MIN, which
  // has no positive counterpart in int64_t.
  const double dx = std::abs(static_cast<double>(wrappingDifference(x, other.x)));
  const double dy = std::abs(static_cast<double>(wrappingDifference(y, other.y)));
  return std::sqrt(dx * dx + dy * dy);
}

bool isInFileRange(const Coordinate& point) {
  return point.x >= -128 && point.x <= 127 && point.y >= -128 && point.y <= 127;
}

size_t amountVertices(const Map& map) {
  size_t amount = 0;
  for (const Pond& pond : map.ponds) amount += pond.vertices.size();
  return amount;
}

void appendText(std::string& out, const Coordinate& coordinate) {
  out += '{';
  appendInteger(out, coordinate.x);
  out += ' ';
  appendInteger(out, coordinate.y);
  out += '}';
}

void appendText(std::string& out, const Path& path) {
  out += '{';
  appendText(out, path.start);
  out += ' ';
  appendText(out, path.end);
  out += '}';
}

void appendText(std::string& out, const Pond& pond) {
  out += '{';
  appendText(out, pond.vertices);
  out += '}';
}
