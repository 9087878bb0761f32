// pondmap draw: one SVG picture of every map, a panel each, showing what
// ponddist measures: the paths and the infinite lines through them, the
// ponds with their vertices coloured by distance, and the closest pair.
#ifndef PONDMAP_DRAW_REPORT_H_
#define PONDMAP_DRAW_REPORT_H_

#include <string>
#include <vector>

#include "drawing_geometry.h"
#include "map_inputs.h"

// The picture's layout for `inputs` at `width` picture units, as the
// drawing uses it.
PictureLayout layoutFor(const std::vector<MapInput>& inputs, double width);

// The whole SVG document.
std::string drawMaps(const std::vector<MapInput>& inputs, double width);

// What the drawing uses, for tests that look at the rendered picture.
inline constexpr const char* kBackgroundColour = "#ffffff";
inline constexpr const char* kPathColour = "#1f4e79";
inline constexpr const char* kClosestColour = "#e4002b";
// The ring around the closest vertex, in picture units from its centre.
inline constexpr double kRingRadius = 9;
inline constexpr double kRingWidth = 2.5;
inline constexpr double kPathWidth = 3;

#endif  // PONDMAP_DRAW_REPORT_H_
