/*
 * Turns a number from 0 to 1 into an SVG colour by blending the two nearest viridis stops.
 */
#include "draw/draw_style.h"

#include <algorithm>
#include <cmath>

#include "lib/numbertext.h"

namespace pondmap::draw {

std::string hexColour(const Rgb& rgb) {
  std::string text = "#";
  for (const int part : rgb) appendHex(text, static_cast<uint32_t>(part), 2);
  return text;
}

std::string viridis(double t) {
  const double position = std::clamp(t, 0.0, 1.0) * static_cast<double>(kViridis.size() - 1);
  const auto below = static_cast<size_t>(std::floor(position));
  // At t = 1 the position is 8, the last stop, so the upper neighbour must not run past it. At t =
  // 0.3 it is 2.4: stops 2 and 3, weighted 0.6 and 0.4.
  const size_t above = std::min(below + 1, kViridis.size() - 1);
  const double weight = position - static_cast<double>(below);
  Rgb rgb{};
  for (size_t i = 0; i < rgb.size(); ++i) {
    rgb[i] = static_cast<int>(std::lround(kViridis[below][i] * (1 - weight) + kViridis[above][i] * weight));
  }
  return hexColour(rgb);
}

}  // namespace pondmap::draw
