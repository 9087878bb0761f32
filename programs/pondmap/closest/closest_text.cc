/*
 * Lays out one map's result as a block of aligned rows, and the overall smallest as a closing
 * line. appendMapText drives the block: it writes the measured pair first, then leaves the exact
 * distance and the ranking to helpers that assume a pair was found. Everything is appended to the
 * caller's string.
 */
#include "closest/closest_text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "lib/exact_geometry.h"
#include "lib/numbertext.h"

namespace pondmap::closest {

namespace {

// The name may have at most ten characters, since the unsigned subtraction would wrap beyond that.
// Values start after twelve characters: "distance" gets two spaces of indent and two of padding.
void appendRow(std::string& out, std::string_view name, std::string_view value) {
  constexpr size_t kNameWidth = 10;
  out += "  ";
  out += name;
  out.append(kNameWidth - name.size(), ' ');
  out += value;
  out += '\n';
}

std::string locationText(const PairIndex& pair) {
  std::string text = "path ";
  text += std::to_string(pair.path);
  text += ", pond ";
  text += std::to_string(pair.pond);
  text += ", vertex ";
  text += std::to_string(pair.vertex);
  return text;
}

void appendExactRows(std::string& out, const Map& map, const MapClosest& closest) {
  const SmallestDistance& exact = closest.exact;
  if (!exact.found) {
    appendRow(out, "exact", "none: no path has a line");
    return;
  }
  const std::string measuredText = realText(closest.measured.distance);
  std::string value = realText(exact.distance);
  // NaN is tested first, because its text would also differ from the exact one and be put down to
  // rounding.
  if (std::isnan(closest.measured.distance)) {
    value += "  (over the paths that have a line)";
  } else if (value != measuredText) {
    value += "  (ponddist's law of cosines gives ";
    value += measuredText;
    value += " by rounding)";
  }
  appendRow(out, "exact", value);
  const PairIndex& pair = exact.pair;
  const PairIndex& measuredPair = closest.measured.pair;
  // The same pair is already shown in the rows above, so a place is given only when the exact
  // minimum lies elsewhere.
  if (pair != measuredPair) {
    std::string where = "at ";
    where += locationText(pair);
    where += ": ";
    const Coordinate& vertex = map.ponds[pair.pond].vertices[pair.vertex];
    where += pointText(vertex.x, vertex.y);
    appendRow(out, "", where);
  }
}

// The distance row's value: ponddist's text, and why where it is no
// ordinary distance.
std::string distanceText(const SmallestDistance& measured, const Path& path) {
  std::string text = realText(measured.distance);
  const std::string number = std::to_string(measured.pair.path);
  // Has to precede the hasFoot test, which is false for NaN as well and would give the wrong
  // reason.
  if (std::isnan(measured.distance))
    return joined({text, "  (path ", number, " has length zero, so it has no line)"});
  if (!hasFoot(measured, path)) {
    return joined({text, "  (the vertex is path ", number,
                   "'s only point; a path of length zero has no line and no foot)"});
  }
  return text;
}

// `text` padded with spaces to `width` characters, on the left (`right`)
// or on the right.
std::string padded(const std::string& text, size_t width, bool right) {
  // The comparison keeps the unsigned difference from wrapping; text already wider than the column
  // is returned whole, not cut.
  const size_t pad = width > text.size() ? width - text.size() : 0;
  return right ? std::string(pad, ' ') + text : text + std::string(pad, ' ');
}

// With --top: a heading row, then a row per pair, nearest first, in
// columns: the rank and the distance right-aligned, the place left-aligned,
// then the vertex.
void appendTopRows(std::string& out, const MapResult& result) {
  // The test is on by, not on top being empty: a ranking that was asked for but kept no pair still
  // gets its heading, with a count of 0.
  if (!result.by) return;
  appendRow(out, "top",
            joined({std::to_string(result.top.size()), " by ", nameOf(*result.by), ", nearest first"}));
  // The first pass makes the texts and finds the widest of each; only then can the second pass pad
  // the rows.
  std::vector<std::string> distances, places;
  size_t distanceWidth = 0, placeWidth = 0;
  for (const RankedPair& ranked : result.top) {
    distances.push_back(realText(ranked.distance));
    // The colon joins the text before padding, so it stays next to the vertex index and the spaces
    // follow it.
    places.push_back(locationText(ranked.pair) + ":");
    distanceWidth = std::max(distanceWidth, distances.back().size());
    placeWidth = std::max(placeWidth, places.back().size());
  }
  // The last rank is the widest: with 12 pairs the width is 2, and rank 1 is written as " 1".
  const size_t rankWidth = std::to_string(result.top.size()).size();
  for (size_t rank = 0; rank < result.top.size(); ++rank) {
    const RankedPair& ranked = result.top[rank];
    const Coordinate& vertex = result.input.map.ponds[ranked.pair.pond].vertices[ranked.pair.vertex];
    appendRow(out, "",
              joined({padded(std::to_string(rank + 1), rankWidth, true), "  ",
                      padded(distances[rank], distanceWidth, true), "  ",
                      padded(places[rank], placeWidth, false), " ", pointText(vertex.x, vertex.y)}));
  }
}

}  // namespace

void appendMapText(std::string& out, const MapResult& result) {
  const Map& map = result.input.map;
  const MapClosest& closest = result.closest;
  out += "map ";
  out += std::to_string(result.input.index);
  out += "  ";
  out += shownName(result.input.file);
  out += '\n';
  appendRow(out, "pairs", std::to_string(closest.amountPairs));
  const SmallestDistance& measured = closest.measured;
  // Returns before the pair is used as an index, which also leaves out the exact and top rows.
  if (!measured.found) {
    appendRow(out, "distance", realText(measured.distance) + "  (no pair: nothing to measure)");
    return;
  }
  const PairIndex& pair = measured.pair;
  const Path& path = map.paths[pair.path];
  const Coordinate& vertex = map.ponds[pair.pond].vertices[pair.vertex];
  appendRow(out, "distance", distanceText(measured, path));
  appendRow(out, "path",
            joined({std::to_string(pair.path), "  ", pointText(path.start.x, path.start.y), " to ",
                    pointText(path.end.x, path.end.y)}));
  appendRow(out, "pond", std::to_string(pair.pond));
  appendRow(out, "vertex", std::to_string(pair.vertex) + "  " + pointText(vertex.x, vertex.y));
  if (hasFoot(measured, path)) {
    const FootPoint foot = footOnLine(path, vertex);
    appendRow(out, "foot", shortestPointText(foot.x, foot.y));
  }
  appendExactRows(out, map, closest);
  appendTopRows(out, result);
}

void appendSmallestText(std::string& out, const OverallSmallest& overall) {
  // Eight letters and four spaces make twelve characters, so the value lines up with those of the
  // rows above.
  out += "smallest    ";
  out += realText(overall.distance);
  // The parenthesis stays open for the skipped count and is closed at the end, as in "(map 3; 2
  // maps skipped)".
  out += overall.found ? "  (map " + std::to_string(overall.map) : std::string("  (no pair in any map");
  if (overall.skipped > 0) {
    out += "; ";
    out += std::to_string(overall.skipped);
    out += overall.skipped == 1 ? " map skipped" : " maps skipped";
  }
  out += ")\n";
}

}  // namespace pondmap::closest
