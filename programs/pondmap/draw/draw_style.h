// The look of pondmap's pictures in one place: the palette, the sizes of
// marks and texts, and the viridis scale that colours distances.
#ifndef PONDMAP_DRAW_STYLE_H_
#define PONDMAP_DRAW_STYLE_H_

#include <array>
#include <cstddef>
#include <string>

namespace pondmap::draw {

// Colours, as SVG takes them.
inline constexpr const char* kBackgroundColour = "#ffffff";
inline constexpr const char* kPlotColour = "#fbfbf8";  // behind the grid
inline constexpr const char* kPlotBorderColour = "#c8c8c8";
inline constexpr const char* kGridColour = "#e3e3e3";
inline constexpr const char* kAxisTextColour = "#555555";
inline constexpr const char* kPathColour = "#1f4e79";
inline constexpr const char* kLineColour = "#8a8a8a";  // the infinite line through a path
inline constexpr const char* kPondColour = "#3a8fc7";
inline constexpr const char* kPondNumberColour = "#1d5f8c";
inline constexpr const char* kClosestColour = "#e4002b";
inline constexpr const char* kNoDistanceColour = "#9e9e9e";  // a vertex that nothing measured

// Sizes in picture units.
inline constexpr double kPathWidth = 3;
inline constexpr double kRingRadius = 9;  // around the closest vertex, from its centre
inline constexpr double kRingWidth = 2.5;
// The outline, on the plot, of the area an inset magnifies; the inset's border.
inline constexpr double kMagnifiedOutlineWidth = 1;
inline constexpr double kInsetBorderWidth = 1.5;

// Viridis, a sequential scale that reads in order for colour-blind eyes and
// in grey print alike; sampled at nine stops and blended between them.
using Rgb = std::array<int, 3>;
inline constexpr std::array<Rgb, 9> kViridis = {{{0x44, 0x01, 0x54},
                                                 {0x47, 0x2d, 0x7b},
                                                 {0x3b, 0x52, 0x8b},
                                                 {0x2c, 0x72, 0x8e},
                                                 {0x21, 0x91, 0x8c},
                                                 {0x28, 0xae, 0x80},
                                                 {0x5e, 0xc9, 0x62},
                                                 {0xad, 0xdc, 0x30},
                                                 {0xfd, 0xe7, 0x25}}};

// "#rrggbb".
std::string hexColour(const Rgb& rgb);

// The colour of `t` in 0..1 on the viridis scale (clamped to it).
std::string viridis(double t);

}  // namespace pondmap::draw

#endif  // PONDMAP_DRAW_STYLE_H_
