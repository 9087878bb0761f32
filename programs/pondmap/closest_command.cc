/*
 * Measures all the maps given, then writes the results as aligned text or as one JSON document.
 * Both writers start with findAll, print the maps in input order, and end with the overall
 * smallest from overallOf. A map's index is its position in the input vector, so results must keep
 * that order. The measured distance, which follows ponddist, and the exact one are carried side by
 * side, and only the measured one counts towards the overall smallest.
 */
#include "closest_command.h"

#include <cmath>
#include <string>

#include "closest.h"
#include "distance.h"
#include "exact_geometry.h"
#include "json_writer.h"
#include "numbertext.h"

namespace {

// A map's result beside the map it belongs to.
struct MapResult {
  // Points into the caller's vector, which must stay alive and unchanged while the results are in
  // use.
  const MapInput* input;
  MapClosest closest;
};

// The smallest distance over all maps, as ponddist's calcMin gives it, and
// the first map that gives it (the first NaN, once one arises).
struct OverallSmallest {
  double distance = kNoPairDistance;
  bool found = false;
  // Means something only when found is true; 0 is also the index of the first map.
  size_t map = 0;
};

std::vector<MapResult> findAll(const std::vector<MapInput>& inputs) {
  std::vector<MapResult> results;
  results.reserve(inputs.size());
  // The loop variable must stay a reference: the address of a copy would dangle after its turn of
  // the loop.
  for (const MapInput& input : inputs) results.push_back({&input, findClosest(input.map)});
  return results;
}

// Maps without a pair are passed over but still count in the index. For example, maps giving no
// pair, 5 and 2 end with distance 2 and map 2.
OverallSmallest overallOf(const std::vector<MapResult>& results) {
  OverallSmallest overall;
  for (size_t i = 0; i < results.size(); ++i) {
    const SmallestDistance& measured = results[i].closest.measured;
    if (!measured.found) continue;
    if (foldIntoSmallest(overall.distance, overall.found, measured.distance)) {
      overall.found = true;
      overall.map = i;
    }
  }
  return overall;
}

// ---- Text ----

void appendRow(std::string& out, std::string_view name, std::string_view value) {
  constexpr size_t kNameWidth = 10;
  out += "  ";
  out += name;
  // Pads the name to ten characters; a longer name would make the unsigned count wrap.
  out.append(kNameWidth - name.size(), ' ');
  out += value;
  out += '\n';
}

// The numbers are the zero-based indices used to look up the map's paths, ponds and vertices.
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
  // Reached only when a pair was measured, so an exact minimum that was not found means no path
  // has two distinct ends.
  if (!exact.found) {
    appendRow(out, "exact", "none: no path has a line");
    return;
  }
  const std::string measuredText = realText(closest.measured.distance);
  std::string value = realText(exact.distance);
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
  // Adds a second row, with an empty name to keep the alignment, when the two ways of measuring
  // pick different pairs.
  if (pair != measuredPair) {
    std::string where = "at ";
    where += locationText(pair);
    where += ": ";
    const Coordinate& vertex = map.ponds[pair.pond].vertices[pair.vertex];
    where += pointText(vertex.x, vertex.y);
    appendRow(out, "", where);
  }
}

// A finite distance from a path with a line has a foot of the
// perpendicular; a vertex on the point of a path of length zero measures 0,
// but has none.
bool hasFoot(const SmallestDistance& measured, const Path& path) {
  // Equal ends leave a single point, which gives no direction to drop a perpendicular on.
  return std::isfinite(measured.distance) && path.start != path.end;
}

// The distance row's value: ponddist's text, and why where it is no
// ordinary distance.
std::string distanceText(const SmallestDistance& measured, const Path& path) {
  std::string text = realText(measured.distance);
  const std::string number = std::to_string(measured.pair.path);
  // A NaN would fail hasFoot too, so it is sorted out first to get its own explanation.
  if (std::isnan(measured.distance))
    return joined({text, "  (path ", number, " has length zero, so it has no line)"});
  if (!hasFoot(measured, path)) {
    return joined({text, "  (the vertex is path ", number,
                   "'s only point; a path of length zero has no line and no foot)"});
  }
  return text;
}

// The index comes as an argument because MapResult holds only the input and its result.
void appendMapText(std::string& out, size_t index, const MapResult& result) {
  const Map& map = result.input->map;
  const MapClosest& closest = result.closest;
  out += "map ";
  out += std::to_string(index);
  out += "  ";
  out += shownName(result.input->file);
  out += '\n';
  appendRow(out, "pairs", std::to_string(closest.amountPairs));
  const SmallestDistance& measured = closest.measured;
  // Without a pair the indices below point at nothing, so the block ends after this row.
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
  // The foot row is left out, not left blank, when there is none; distanceText has then already
  // said why.
  if (hasFoot(measured, path)) {
    const FootPoint foot = footOnLine(path, vertex);
    appendRow(out, "foot", shortestPointText(foot.x, foot.y));
  }
  appendExactRows(out, map, closest);
}

// ---- JSON ----

void writePathJson(JsonWriter& json, size_t index, const Path& path) {
  json.beginObject();
  json.key("index");
  json.integer(static_cast<int64_t>(index));
  json.key("start");
  json.pair(path.start.x, path.start.y);
  json.key("end");
  json.pair(path.end.x, path.end.y);
  json.endObject();
}

// "text" and "distance": ponddist's text of a smallest distance and the
// double itself, null where no pair was measured (the largest double is no
// distance).
void writeDistanceJson(JsonWriter& json, double distance, bool found) {
  json.key("text");
  // The text is written even when no pair was found, so only the numeric value tells that case
  // apart by being null.
  json.string(realText(distance));
  json.key("distance");
  if (found) {
    json.number(distance);
  } else {
    json.null();
  }
}

// "text", "distance" and, where there is a pair, "path", "pond", "vertex".
void writeSmallestJson(JsonWriter& json, const Map& map, const SmallestDistance& smallest) {
  writeDistanceJson(json, smallest.distance, smallest.found);
  // Stops before the lookups; path, pond and vertex are then absent, not null.
  if (!smallest.found) return;
  const PairIndex& pair = smallest.pair;
  json.key("path");
  writePathJson(json, pair.path, map.paths[pair.path]);
  json.key("pond");
  json.integer(static_cast<int64_t>(pair.pond));
  json.key("vertex");
  json.beginObject();
  json.key("index");
  json.integer(static_cast<int64_t>(pair.vertex));
  json.key("at");
  const Coordinate& vertex = map.ponds[pair.pond].vertices[pair.vertex];
  json.pair(vertex.x, vertex.y);
  json.endObject();
}

void writeMapJson(JsonWriter& json, size_t index, const MapResult& result) {
  const Map& map = result.input->map;
  const MapClosest& closest = result.closest;
  json.beginObject();
  json.key("index");
  json.integer(static_cast<int64_t>(index));
  json.key("file");
  json.string(result.input->file);
  json.key("pairs");
  json.integer(static_cast<int64_t>(closest.amountPairs));
  writeSmallestJson(json, map, closest.measured);
  const SmallestDistance& measured = closest.measured;
  // NaN alone needs a reason, and found keeps a map without pairs from getting one.
  if (measured.found && std::isnan(measured.distance)) {
    json.key("why");
    json.string("the path has length zero, so it has no line");
  }
  // The foot key has three states: absent when there is no pair or the distance is NaN, null when
  // the path is a single point, and coordinates otherwise.
  if (measured.found && std::isfinite(measured.distance)) {
    const Path& path = map.paths[measured.pair.path];
    json.key("foot");
    if (hasFoot(measured, path)) {
      const FootPoint foot = footOnLine(path, map.ponds[measured.pair.pond].vertices[measured.pair.vertex]);
      json.pair(foot.x, foot.y);
    } else {
      json.null();  // the path has no line
    }
  }
  // The nested object keeps the exact keys from clashing with the measured ones, which have the
  // same names; the key itself is there even without an exact minimum.
  json.key("exact");
  if (closest.exact.found) {
    json.beginObject();
    writeSmallestJson(json, map, closest.exact);
    json.endObject();
  } else {
    json.null();
  }
  json.endObject();
}

}  // namespace

void writeClosestText(const std::vector<MapInput>& inputs, BufferedOutput& out) {
  // All maps are measured before the first is printed, so the results are held in memory together.
  const std::vector<MapResult> results = findAll(inputs);
  for (size_t i = 0; i < results.size(); ++i) {
    appendMapText(out.text(), i, results[i]);
    // Gives the buffer a chance to empty between maps, so the text need not pile up to the end.
    out.flushIfFull();
  }
  const OverallSmallest overall = overallOf(results);
  std::string& text = out.text();
  text += "smallest    ";
  text += realText(overall.distance);
  // With no pair found, overall.map is still 0, which would wrongly name the first map.
  if (overall.found) {
    text += "  (map ";
    text += std::to_string(overall.map);
    text += ")\n";
  } else {
    text += "  (no pair in any map)\n";
  }
  out.flush();
}

void writeClosestJson(const std::vector<MapInput>& inputs, BufferedOutput& out) {
  const std::vector<MapResult> results = findAll(inputs);
  // The writer appends to the buffer's own string, and the document gathers there until the flush
  // at the end.
  JsonWriter json(out.text());
  json.beginObject();
  json.key("maps");
  json.beginArray();
  for (size_t i = 0; i < results.size(); ++i) writeMapJson(json, i, results[i]);
  json.endArray();
  // Worked out from the same results as the maps array, so no map is measured twice.
  const OverallSmallest overall = overallOf(results);
  json.key("smallest");
  json.beginObject();
  writeDistanceJson(json, overall.distance, overall.found);
  json.key("map");
  // Null goes with the null distance written above, so a reader can test either.
  if (overall.found) {
    json.integer(static_cast<int64_t>(overall.map));
  } else {
    json.null();
  }
  json.endObject();
  json.endObject();
  // Added straight to the buffer once the outer object is closed, so the newline lies outside the
  // JSON value.
  out.text() += '\n';
  out.flush();
}
