#include "draw/layout/plot_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "lib/distance.h"
#include "lib/pair_order.h"

namespace pondmap::draw {

std::optional<Segment> pathLineOnPlot(const PanelView& view, const Path& path) {
  if (!hasLine(path)) return std::nullopt;
  PlanePoint start{}, end{};
  const PlanePoint from{static_cast<double>(path.start.x), static_cast<double>(path.start.y)};
  const PlanePoint to{static_cast<double>(path.end.x), static_cast<double>(path.end.y)};
  if (!clipLine(view.panel.extent, from, to, start, end)) return std::nullopt;
  return Segment{view.at(start.x, start.y), view.at(end.x, end.y)};
}

// The vertices' dots: 3.5 across on their radius, smaller only where two
// vertices of the map would touch on this plot, never under 1.5.
double dotRadiusOf(const PanelView& view) {
  constexpr double kDot = 3.5, kSmallestDot = 1.5;
  const double scale = view.panel.scale();
  if (scale >= 2 * kDot) return kDot;  // grid points lie that far apart at least
  // Coordinates are -128 to 127: one bit a grid point.
  std::vector<bool> occupied(size_t{256} * 256);
  const auto cell = [](int x, int y) { return static_cast<size_t>(x) * 256 + static_cast<size_t>(y); };
  std::vector<std::pair<int, int>> points;
  for (const MapVertex& vertex : MapVertices(view.content.input->map.ponds)) {
    const auto x = static_cast<int>(vertex.at.x + 128), y = static_cast<int>(vertex.at.y + 128);
    if (x < 0 || x > 255 || y < 0 || y > 255) continue;  // the reader keeps them in range
    if (occupied[cell(x, y)]) continue;
    occupied[cell(x, y)] = true;
    points.emplace_back(x, y);
  }
  const int reach = static_cast<int>(std::ceil(2 * kDot / scale));
  double nearest = 2 * kDot;
  for (const auto& [x, y] : points) {
    for (int dx = 0; dx <= reach && x + dx < 256; ++dx) {
      for (int dy = dx == 0 ? 1 : -reach; dy <= reach; ++dy) {
        if (y + dy < 0 || y + dy >= 256 || !occupied[cell(x + dx, y + dy)]) continue;
        nearest = std::min(nearest, std::hypot(dx, dy) * scale);
      }
    }
  }
  return std::max(kSmallestDot, nearest / 2);
}

PlanePoint closestVertexAt(const PanelView& view) {
  const PairIndex& pair = view.content.closest.measured.pair;
  return view.at(view.content.input->map.ponds[pair.pond].vertices[pair.vertex]);
}

PlanePoint closestFootAt(const PanelView& view) {
  const PanelContent& content = view.content;
  return content.hasFoot ? view.at(content.foot.x, content.foot.y) : closestVertexAt(view);
}

}  // namespace pondmap::draw
