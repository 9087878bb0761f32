// pondmap closest's JSON: one object per map, and the smallest over all.
#ifndef PONDMAP_CLOSEST_JSON_H_
#define PONDMAP_CLOSEST_JSON_H_

#include "closest/closest_result.h"
#include "lib/formats/json_writer.h"

namespace pondmap::closest {

// {"index", "file", "pairs", "text", "distance", "path", "pond", "vertex",
// "foot", "exact"} of one map.
void writeMapJson(JsonWriter& json, const MapResult& result);

// {"index", "file", "error"} of a map that could not be read.
void writeSkippedMapJson(JsonWriter& json, const MapInput& input);

// {"text", "distance", "map"}, and "skipped" with keep-going.
void writeSmallestJson(JsonWriter& json, const OverallSmallest& overall);

}  // namespace pondmap::closest

#endif  // PONDMAP_CLOSEST_JSON_H_
