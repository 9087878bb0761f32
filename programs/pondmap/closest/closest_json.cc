/*
 * Turns closest's results into JSON on a writer the caller owns. The three public functions each
 * write one whole object, while writeDistanceJson and writePairJson add keys to an object already
 * open, so one pair layout serves the map itself, its "exact" object and each entry of "top". Keys
 * that depend on a found pair are left out or null, depending on the key.
 */
#include "closest/closest_json.h"

#include <cmath>

#include "lib/exact_geometry.h"
#include "lib/numbertext.h"

namespace pondmap::closest {

namespace {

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
  // "text" is written even when no pair was found; only "distance" turns to null then.
  json.key("text");
  json.string(realText(distance));
  json.key("distance");
  if (found) {
    json.number(distance);
  } else {
    json.null();
  }
}

// "text", "distance" and, where there is a pair, "path", "pond", "vertex".
void writePairJson(JsonWriter& json, const Map& map, const SmallestDistance& smallest) {
  // Opens no object of its own: the caller must have one open and close it afterwards.
  writeDistanceJson(json, smallest.distance, smallest.found);
  // The indexes in `pair` mean something only when a pair was found, so they are not used to look
  // into the map before this test.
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
  // The indexes are used unchecked, so `map` must be the one the pair was found in.
  const Coordinate& vertex = map.ponds[pair.pond].vertices[pair.vertex];
  json.pair(vertex.x, vertex.y);
  json.endObject();
}

// With --top: {"by", "pairs": [{text, distance, path, pond, vertex}...]}.
void writeTopJson(JsonWriter& json, const MapResult& result) {
  // Without --top the key is missing altogether; with it, "pairs" is there even if it is an empty
  // array.
  if (!result.by) return;
  json.key("top");
  json.beginObject();
  json.key("by");
  json.string(nameOf(*result.by));
  json.key("pairs");
  json.beginArray();
  for (const RankedPair& ranked : result.top) {
    json.beginObject();
    // A ranked pair is a found one by nature, so it is wrapped with `found` true to reuse the pair
    // layout.
    writePairJson(json, result.input.map, {ranked.distance, true, ranked.pair});
    json.endObject();
  }
  json.endArray();
  json.endObject();
}

}  // namespace

void writeMapJson(JsonWriter& json, const MapResult& result) {
  const Map& map = result.input.map;
  const MapClosest& closest = result.closest;
  json.beginObject();
  json.key("index");
  json.integer(static_cast<int64_t>(result.input.index));
  json.key("file");
  json.string(nameOfInput(result.input.file));
  json.key("pairs");
  json.integer(static_cast<int64_t>(closest.amountPairs));
  writePairJson(json, map, closest.measured);
  const SmallestDistance& measured = closest.measured;
  // A pair can be found and still have no number for a distance: NaN gets this reason, and the
  // test below then leaves out "foot".
  if (measured.found && std::isnan(measured.distance)) {
    json.key("why");
    json.string("the path has length zero, so it has no line");
  }
  // "foot" has three outcomes: missing where no pair was found or the distance is NaN or infinite,
  // null where the distance is finite but hasFoot says no, and otherwise the point computed from
  // the measured pair's path and vertex.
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
  // The exact pair gets an object of its own because its keys, "text" and "distance" among them,
  // would repeat those already written for the measured one.
  json.key("exact");
  if (closest.exact.found) {
    json.beginObject();
    writePairJson(json, map, closest.exact);
    json.endObject();
  } else {
    json.null();
  }
  writeTopJson(json, result);
  json.endObject();
}

// Shares "index" and "file" with writeMapJson's record, so a reader of JSON Lines tells the two
// apart by "error".
void writeSkippedMapJson(JsonWriter& json, const MapInput& input) {
  json.beginObject();
  json.key("index");
  json.integer(static_cast<int64_t>(input.index));
  json.key("file");
  json.string(nameOfInput(input.file));
  json.key("error");
  json.string(input.error);
  json.endObject();
}

void writeSmallestJson(JsonWriter& json, const OverallSmallest& overall) {
  json.beginObject();
  writeDistanceJson(json, overall.distance, overall.found);
  json.key("map");
  if (overall.found) {
    json.integer(static_cast<int64_t>(overall.map));
  } else {
    json.null();
  }
  // With keep-going the count is written even when it is 0, so its absence means the option was
  // off.
  if (overall.keepGoing) {
    json.key("skipped");
    json.integer(static_cast<int64_t>(overall.skipped));
  }
  json.endObject();
}

}  // namespace pondmap::closest
