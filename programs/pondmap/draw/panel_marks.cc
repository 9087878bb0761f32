/*
 * Writes a map's paths, ponds, vertices and closest pair as SVG elements, converting map units to
 * picture units through the canvas. The drawing functions keep nothing between calls, so what lies
 * on top depends only on the order in which they are called. Distances are not worked out here but
 * looked up in the panel's content, by path index or vertex position. The functions that locate
 * the closest pair and a path's line also serve label placement, so labels avoid the very lines
 * that are drawn.
 */
#include "draw/panel_marks.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "draw/draw_style.h"
#include "draw/panel_frame.h"
#include "lib/distance.h"
#include "lib/numbertext.h"
#include "lib/pair_order.h"

namespace pondmap::draw {

namespace {

// Whether the extent shown, widened by `margin` map units, holds the point.
bool shows(const Extent& extent, double x, double y, double margin) {
  return x >= extent.minX - margin && x <= extent.maxX + margin && y >= extent.minY - margin &&
         y <= extent.maxY + margin;
}

// Compares the pond's bounding box with the extent, so a pond with no vertex in view still counts
// when its box overlaps. It may also accept a pond whose outline misses the plot, which costs only
// an unseen polygon.
bool showsAnyOf(const Extent& extent, const Pond& pond) {
  // Starting bounds far outside the coordinate range, so the first vertex replaces all four. With
  // no vertices they stay inverted and the test fails.
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  for (const Coordinate& vertex : pond.vertices) {
    minX = std::min(minX, static_cast<double>(vertex.x)),
    maxX = std::max(maxX, static_cast<double>(vertex.x));
    minY = std::min(minY, static_cast<double>(vertex.y)),
    maxY = std::max(maxY, static_cast<double>(vertex.y));
  }
  return minX <= extent.maxX && maxX >= extent.minX && minY <= extent.maxY && maxY >= extent.minY;
}

// A line on a halo of the background, so that it stands out on anything.
void drawHaloedLine(const PanelCanvas& canvas, PlanePoint from, PlanePoint to, const char* colour) {
  // The halo must be written first, or it would cover the line. At 4.5 against 1.5 wide, it shows
  // 1.5 on either side.
  for (const bool halo : {true, false}) {
    canvas.svg.element("line", {{"x1", svgNumber(from.x)},
                                {"y1", svgNumber(from.y)},
                                {"x2", svgNumber(to.x)},
                                {"y2", svgNumber(to.y)},
                                {"stroke", halo ? kBackgroundColour : colour},
                                {"stroke-width", halo ? "4.5" : "1.5"},
                                {"stroke-linecap", "round"}});
  }
}

}  // namespace

// Gives nothing in two cases: the path has no line, or its line misses the extent shown. Callers
// must handle both.
std::optional<Segment> pathLineOnPlot(const PanelCanvas& canvas, const Path& path) {
  if (!hasLine(path)) return std::nullopt;
  PlanePoint start{}, end{};
  const PlanePoint from{static_cast<double>(path.start.x), static_cast<double>(path.start.y)};
  const PlanePoint to{static_cast<double>(path.end.x), static_cast<double>(path.end.y)};
  // Clipping is done in map units, against the extent, and only the clipped ends are converted to
  // picture units.
  if (!clipLine(canvas.panel.extent, from, to, start, end)) return std::nullopt;
  return Segment{canvas.at(start.x, start.y), canvas.at(end.x, end.y)};
}

void drawLines(const PanelCanvas& canvas) {
  for (const Path& path : canvas.content.input->map.paths) {
    const std::optional<Segment> line = pathLineOnPlot(canvas, path);
    if (!line) continue;
    const PlanePoint a = line->from, b = line->to;
    canvas.svg.element("line", {{"x1", svgNumber(a.x)},
                                {"y1", svgNumber(a.y)},
                                {"x2", svgNumber(b.x)},
                                {"y2", svgNumber(b.y)},
                                {"stroke", kLineColour},
                                {"stroke-width", "0.8"},
                                {"stroke-dasharray", "5 4"}});
  }
}

void drawPonds(const PanelCanvas& canvas) {
  for (const Pond& pond : canvas.content.input->map.ponds) {
    // A pond partly in view is written with all its vertices, and the group's clipping path cuts
    // off the rest.
    if (pond.vertices.empty() || !showsAnyOf(canvas.panel.extent, pond)) continue;
    std::string points;
    for (const Coordinate& vertex : pond.vertices) {
      const PlanePoint p = canvas.at(vertex);
      points += joined({svgNumber(p.x), ",", svgNumber(p.y), " "});
    }
    canvas.svg.element("polygon", {{"points", points},
                                   {"fill", kPondColour},
                                   {"fill-opacity", "0.12"},
                                   {"stroke", kPondColour},
                                   {"stroke-opacity", "0.6"},
                                   {"stroke-width", "1"}});
  }
}

namespace {

// A path of length zero: a cross in a ring at its point.
void drawPoint(const PanelCanvas& canvas, PlanePoint a) {
  // Half the side of the square that the cross spans, as well as the ring's radius, so the arms
  // end outside the ring, about 8.5 from the centre.
  const double r = 6;
  canvas.svg.element("circle", {{"cx", svgNumber(a.x)},
                                {"cy", svgNumber(a.y)},
                                {"r", svgNumber(r)},
                                {"fill", "none"},
                                {"stroke", kPathColour},
                                {"stroke-width", "2"}});
  // Relative moves draw both diagonals in one path: from the top left corner by (12, 12), up 12
  // without drawing, then by (-12, 12) to the bottom left.
  canvas.svg.element("path", {{"d", joined({"M", svgNumber(a.x - r), " ", svgNumber(a.y - r), "l",
                                            svgNumber(2 * r), " ", svgNumber(2 * r), "m0 ", svgNumber(-2 * r),
                                            "l", svgNumber(-2 * r), " ", svgNumber(2 * r)})},
                              {"stroke", kPathColour},
                              {"stroke-width", "2"}});
}

std::string pathTooltip(const PanelCanvas& canvas, size_t index, const Path& path) {
  std::string tooltip = joined({"path ", std::to_string(index), ": ", pointText(path.start.x, path.start.y),
                                " to ", pointText(path.end.x, path.end.y)});
  // A path without a line returns from here with its own wording, since a length and a smallest
  // distance would say little about it.
  if (!hasLine(path)) {
    switch (resultOfPointPath(path, canvas.content.input->map.ponds)) {
      case PointPathResult::kNaN:
        return tooltip + ", length zero: no line, its distances are NaN (0 for a vertex on its point)";
      case PointPathResult::kZero:
        return tooltip + ", length zero: no line, but every vertex lies on its point and measures 0";
      case PointPathResult::kNothingMeasured:
        return tooltip + ", length zero: no line, and no vertex to measure";
    }
  }
  tooltip += ", length ";
  tooltip += realText(path.start.distance(path.end));
  const double smallest = canvas.content.distances.paths[index];
  // kNoPairDistance marks a map without vertices. It is left out rather than shown as if it were
  // measured.
  if (smallest != kNoPairDistance) {
    tooltip += ", smallest distance ";
    tooltip += realText(smallest);
  }
  return tooltip;
}

void drawPath(const PanelCanvas& canvas, size_t index, const Path& path) {
  const PlanePoint a = canvas.at(path.start), b = canvas.at(path.end);
  // The group lets one title serve as the tooltip of whatever shape is drawn for the path, be it a
  // line or a ring with its cross.
  canvas.svg.open("g");
  canvas.svg.textElement("title", {}, pathTooltip(canvas, index, path));
  if (!hasLine(path)) {
    drawPoint(canvas, a);
  } else {
    // The arrowhead is found by the id "arrow", so a marker with that id has to be defined in the
    // same SVG document.
    canvas.svg.element("line", {{"x1", svgNumber(a.x)},
                                {"y1", svgNumber(a.y)},
                                {"x2", svgNumber(b.x)},
                                {"y2", svgNumber(b.y)},
                                {"stroke", kPathColour},
                                {"stroke-width", svgNumber(kPathWidth)},
                                {"marker-end", "url(#arrow)"}});
  }
  canvas.svg.close();
}

}  // namespace

// The vertices' dots: 3.5 across on their radius, smaller only where two
// vertices of the map would touch on this plot, never under 1.5.
double dotRadiusOf(const PanelCanvas& canvas) {
  // Two dots of radius 3.5 touch when their centres are 7 apart. From a scale of 7 on,
  // neighbouring grid points are at least that far apart, and the search below is skipped.
  constexpr double kDot = 3.5, kSmallestDot = 1.5;
  const double scale = canvas.panel.scale();
  if (scale >= 2 * kDot) return kDot;  // grid points lie that far apart at least
  // Coordinates are -128 to 127: one bit a grid point.
  std::vector<bool> occupied(size_t{256} * 256);
  const auto cell = [](int x, int y) { return static_cast<size_t>(x) * 256 + static_cast<size_t>(y); };
  std::vector<std::pair<int, int>> points;
  for (const MapVertex& vertex : MapVertices(canvas.content.input->map.ponds)) {
    // Shifts -128 to 127 onto 0 to 255, the range that `cell` needs to stay inside the bitmap.
    const auto x = static_cast<int>(vertex.at.x + 128), y = static_cast<int>(vertex.at.y + 128);
    if (x < 0 || x > 255 || y < 0 || y > 255) continue;  // the reader keeps them in range
    // Vertices on the same grid point count once. Their distance of 0 would otherwise shrink every
    // dot to the smallest size.
    if (occupied[cell(x, y)]) continue;
    occupied[cell(x, y)] = true;
    points.emplace_back(x, y);
  }
  // The search goes only as far as dots could touch: at a scale of 2, 7 picture units are 3.5 grid
  // steps, rounded up to 4. The work for each point is thus bounded by the reach, not by the
  // number of vertices.
  const int reach = static_cast<int>(std::ceil(2 * kDot / scale));
  // Starting at 7 caps the radius at 3.5 when no neighbour is nearer.
  double nearest = 2 * kDot;
  for (const auto& [x, y] : points) {
    for (int dx = 0; dx <= reach && x + dx < 256; ++dx) {
      // Looks only at later columns, and upward in y within the point's own column, so that each
      // pair is met once and no point meets itself.
      for (int dy = dx == 0 ? 1 : -reach; dy <= reach; ++dy) {
        if (y + dy < 0 || y + dy >= 256 || !occupied[cell(x + dx, y + dy)]) continue;
        nearest = std::min(nearest, std::hypot(dx, dy) * scale);
      }
    }
  }
  // Half the gap makes the nearest two dots just touch: points 3 grid steps apart at a scale of 2
  // are 6 apart, giving a radius of 3. Below a gap of 3 the minimum wins and dots may overlap.
  return std::max(kSmallestDot, nearest / 2);
}

void drawPaths(const PanelCanvas& canvas) {
  const std::vector<Path>& paths = canvas.content.input->map.paths;
  for (size_t i = 0; i < paths.size(); ++i) drawPath(canvas, i, paths[i]);
}

void drawVertices(const PanelCanvas& canvas) {
  // Worked out once for the whole plot, as it scans all vertices and all dots share one size.
  const double radius = dotRadiusOf(canvas);
  for (const MapVertex& vertex : MapVertices(canvas.content.input->map.ponds)) {
    // Five picture units, expressed in map units: 2.5 at a scale of 2. A vertex just outside the
    // extent is kept because part of its dot may still reach into the plot.
    const double margin = 5 / canvas.panel.scale();
    const auto x = static_cast<double>(vertex.at.x), y = static_cast<double>(vertex.at.y);
    if (!shows(canvas.panel.extent, x, y, margin)) continue;
    const PlanePoint at = canvas.at(vertex.at);
    // `position` counts through all the map's vertices, not within one pond, to match the order of
    // the distances.
    const double distance = canvas.content.distances.vertices[vertex.position];
    canvas.svg.open("circle", {{"cx", svgNumber(at.x)},
                               {"cy", svgNumber(at.y)},
                               {"r", svgNumber(radius)},
                               {"fill", canvas.scale.colourOf(distance)}});
    // The title goes inside the circle, which is why the circle is opened and closed rather than
    // written as a single element.
    canvas.svg.textElement(
        "title", {},
        joined({"pond ", std::to_string(vertex.pond), ", vertex ", std::to_string(vertex.vertex), ": ",
                pointText(vertex.at.x, vertex.at.y), ", smallest distance ", realText(distance)}));
    canvas.svg.close();
  }
}

// The pair's indices are used unchecked, so callers should first make sure that the content has a
// closest pair, as drawClosest does.
PlanePoint closestVertexAt(const PanelCanvas& canvas) {
  const PairIndex& pair = canvas.content.closest.measured.pair;
  return canvas.at(canvas.content.input->map.ponds[pair.pond].vertices[pair.vertex]);
}

// Without a foot this gives the vertex itself, so the perpendicular shrinks to a point and callers
// must expect a length of zero.
PlanePoint closestFootAt(const PanelCanvas& canvas) {
  const PanelContent& content = canvas.content;
  return content.hasFoot ? canvas.at(content.foot.x, content.foot.y) : closestVertexAt(canvas);
}

void drawClosest(const PanelCanvas& canvas) {
  const PanelContent& content = canvas.content;
  if (!content.hasClosest) return;
  const PlanePoint v = closestVertexAt(canvas);
  if (content.hasFoot) {
    const Path& path = content.input->map.paths[content.closest.measured.pair.path];
    const PlanePoint foot = canvas.at(content.foot.x, content.foot.y);
    // `along` runs from 0 at the path's start to 1 at its end. Outside that range the foot lies
    // off the path, so the path is extended to meet it: at 1.25, from its end to the foot.
    if (content.foot.along < 0 || content.foot.along > 1) {
      drawHaloedLine(canvas, content.foot.along < 0 ? canvas.at(path.start) : canvas.at(path.end), foot,
                     kPathColour);
    }
    // Drawn after the extension, so that the perpendicular lies on top where they meet at the
    // foot.
    drawHaloedLine(canvas, v, foot, kClosestColour);
  }
  // A ring of background colour, 3 wider in its stroke than the coloured one, leaves a rim of 1.5
  // inside and outside it. It must come first, and it also covers the end of the perpendicular
  // near the vertex.
  canvas.svg.element("circle", {{"cx", svgNumber(v.x)},
                                {"cy", svgNumber(v.y)},
                                {"r", svgNumber(kRingRadius)},
                                {"fill", "none"},
                                {"stroke", kBackgroundColour},
                                {"stroke-width", svgNumber(kRingWidth + 3)}});
  canvas.svg.open("circle", {{"cx", svgNumber(v.x)},
                             {"cy", svgNumber(v.y)},
                             {"r", svgNumber(kRingRadius)},
                             {"fill", "none"},
                             {"stroke", kClosestColour},
                             {"stroke-width", svgNumber(kRingWidth)}});
  canvas.svg.textElement("title", {},
                         joined({"closest pair: distance ", realText(content.closest.measured.distance)}));
  canvas.svg.close();
}

}  // namespace pondmap::draw
