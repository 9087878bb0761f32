// pondmap draw: one SVG picture of every map, a panel each, showing what
// ponddist measures: the paths and the infinite lines through them, the
// ponds with their vertices coloured by distance, and the closest pair.
#ifndef PONDMAP_DRAW_COMMAND_H_
#define PONDMAP_DRAW_COMMAND_H_

#include <optional>
#include <string>
#include <vector>

#include "common/map_inputs.h"
#include "draw/layout/drawing_geometry.h"
#include "draw/layout/panel_texts.h"

namespace pondmap::draw {

struct DrawRequest {
  double width = 960;              // of the picture, in pixels
  size_t columns = 0;              // 0: chosen for the panels' aspect
  std::optional<ScaleKind> scale;  // default: one shared scale for more than one map
  std::string title;               // the picture's heading; none where empty
  std::optional<bool> logScale;    // colour by the logarithm; default: where distances span over two decades
  bool lines = true;               // the dashed lines through the paths
  bool legend = true;              // the colour scale's legend, under the panels or in each
};

// The picture's layout for `inputs`, as the drawing uses it.
PictureLayout layoutFor(const std::vector<MapInput>& inputs, const DrawRequest& request);

// The whole SVG document.
std::string drawMaps(const std::vector<MapInput>& inputs, const DrawRequest& request);

}  // namespace pondmap::draw

#endif  // PONDMAP_DRAW_COMMAND_H_
