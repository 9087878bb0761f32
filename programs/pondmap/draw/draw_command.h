// pondmap draw: one SVG picture of every map, a panel each, showing what
// ponddist measures: the paths and the infinite lines through them, the
// ponds with their vertices coloured by distance, and the closest pair.
#ifndef PONDMAP_DRAW_COMMAND_H_
#define PONDMAP_DRAW_COMMAND_H_

#include <string>
#include <vector>

#include "common/map_inputs.h"
#include "draw/layout/picture_layout.h"

namespace pondmap::draw {

// The whole SVG document.
std::string drawMaps(const std::vector<MapInput>& inputs, const DrawRequest& request);

// The picture `svg` (drawMaps's) as the HTML page to zoom in, as draw
// --format html writes it.
std::string pageOfPicture(const std::string& svg);

}  // namespace pondmap::draw

#endif  // PONDMAP_DRAW_COMMAND_H_
