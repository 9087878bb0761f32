// pondmap draw: one SVG picture of every map, a panel each, showing what
// ponddist measures: the paths and the infinite lines through them, the
// ponds with their vertices coloured by distance, and the closest pair.
#ifndef PONDMAP_DRAW_COMMAND_H_
#define PONDMAP_DRAW_COMMAND_H_

#include <string>
#include <vector>

#include "drawing_geometry.h"
#include "map_inputs.h"

// The picture's layout for `inputs` at `width` picture units, as the
// drawing uses it.
PictureLayout layoutFor(const std::vector<MapInput>& inputs, double width);

// The whole SVG document.
std::string drawMaps(const std::vector<MapInput>& inputs, double width);

#endif  // PONDMAP_DRAW_COMMAND_H_
