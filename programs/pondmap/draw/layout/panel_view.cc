/*
 * Places a distance between its scale's ends, linearly or by logarithm, and colours it by viridis.
 */
#include "draw/layout/panel_view.h"

#include <algorithm>
#include <cmath>

#include "draw/draw_style.h"

namespace pondmap::draw {

std::string ColourScale::colourOf(double distance) const {
  if (std::isnan(distance)) return kNoDistanceColour;
  if (logarithmic) {
    const double low = std::log(floor), range = std::log(highest) - low;
    // With floor 1 and highest 100, distance 10 gives 0.5; zero is raised to the floor.
    return viridis(range > 0 ? (std::log(std::max(distance, floor)) - low) / range : 0.5);
  }
  const double range = highest - lowest;
  return viridis(range > 0 ? (distance - lowest) / range : 0.5);
}

}  // namespace pondmap::draw
