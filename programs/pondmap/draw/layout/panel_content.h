// What one panel of a picture shows, worked out before any of it is drawn:
// plain data, so that it can be checked without reading SVG.
#ifndef PONDMAP_PANEL_CONTENT_H_
#define PONDMAP_PANEL_CONTENT_H_

#include <string>
#include <vector>

#include "common/map_distances.h"
#include "common/map_inputs.h"
#include "lib/closest.h"
#include "lib/exact_geometry.h"

namespace pondmap::draw {

struct PanelContent {
  const MapInput* input;
  std::string name;    // the name its title shows: the file's base name, or a longer tail where that repeats
  MapClosest closest;  // the closest pair, by the closest-pair search
  bool hasClosest;     // the closest pair has a finite distance: it is marked
  bool hasFoot;        // and its path has a line, so the perpendicular has a foot
  FootPoint foot;
  MapDistances distances;
  double lowest, highest;  // range of the vertices' finite distances; NaN if none
  double lowestPositive;   // the smallest of them above 0, where a log scale starts; NaN if none
  bool logScale;           // its own colour scale is logarithmic (set with the picture's choices)
};

PanelContent contentOf(const MapInput& input);

}  // namespace pondmap::draw

#endif  // PONDMAP_PANEL_CONTENT_H_
