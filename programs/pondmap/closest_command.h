// pondmap closest: for each map, the smallest distance and the pair of path
// and pond vertex that gives it; then the smallest over all maps, whose text
// is what ponddist prints after "The max distance is: " for the same maps.
#ifndef PONDMAP_CLOSEST_COMMAND_H_
#define PONDMAP_CLOSEST_COMMAND_H_

#include <vector>

#include "map_inputs.h"
#include "text_output.h"

// Aligned text for people.
void writeClosestText(const std::vector<MapInput>& inputs, BufferedOutput& out);

// One JSON document: {"maps": [...], "smallest": {...}}.
void writeClosestJson(const std::vector<MapInput>& inputs, BufferedOutput& out);

#endif  // PONDMAP_CLOSEST_COMMAND_H_
