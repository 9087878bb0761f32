/*
 * Draws one map's panel as SVG from the distances already worked out in its PanelContent.
 * drawPanel wraps everything in a group and calls the other functions in painting order, since SVG
 * puts later elements over earlier ones. Map coordinates become picture positions through
 * canvas.at, and each element opened with open must be closed again before its function returns.
 * Per-path and per-vertex distances are looked up by index, so the drawing loops must number paths
 * and vertices as the content does.
 */
#include "panel_drawing.h"

#include <algorithm>
#include <cmath>

#include "distance.h"
#include "draw_style.h"
#include "numbertext.h"
#include "pair_order.h"
#include "panel_frame.h"

namespace {

// Two equal ends give no direction, so such a path has no line to extend, measure to or put an
// arrowhead on.
bool hasLine(const Path& path) { return path.start != path.end; }

std::string colourOf(const PanelContent& content, double distance) {
  if (std::isnan(distance)) return kNoDistanceColour;
  const double range = content.highest - content.lowest;
  return viridis(range > 0 ? (distance - content.lowest) / range : 0.5);
}

// The infinite line through each path, across the whole plot area:
// ponddist measures to the line, not to the segment.
void drawLines(const PanelCanvas& canvas) {
  for (const Path& path : canvas.content.input->map.paths) {
    if (!hasLine(path)) continue;
    PicturePoint start{}, end{};
    const PicturePoint from{static_cast<double>(path.start.x), static_cast<double>(path.start.y)};
    const PicturePoint to{static_cast<double>(path.end.x), static_cast<double>(path.end.y)};
    // Clipping is done in map coordinates against the panel's extent; only the two resulting ends
    // are turned into picture positions. A line for which clipLine returns false is not drawn.
    if (!clipLine(canvas.panel.extent, from, to, start, end)) continue;
    const PicturePoint a = canvas.at(start.x, start.y), b = canvas.at(end.x, end.y);
    canvas.svg.element("line", {{"x1", svgNumber(a.x)},
                                {"y1", svgNumber(a.y)},
                                {"x2", svgNumber(b.x)},
                                {"y2", svgNumber(b.y)},
                                {"stroke", kLineColour},
                                {"stroke-width", "0.8"},
                                {"stroke-dasharray", "5 4"}});
  }
}

// Each pond as the outline through its vertices, lightly filled.
void drawPonds(const PanelCanvas& canvas) {
  for (const Pond& pond : canvas.content.input->map.ponds) {
    // Without vertices there is no outline, and the polygon would have an empty list of points.
    if (pond.vertices.empty()) continue;
    std::string points;
    for (const Coordinate& vertex : pond.vertices) {
      const PicturePoint p = canvas.at(vertex);
      // Positions 10,20 and 30,40 give "10,20 30,40 ". The space at the end is allowed in SVG, and
      // the polygon closes itself, so the first vertex is not repeated.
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

// A path of length zero: a cross in a ring at its point.
void drawPoint(const PanelCanvas& canvas, PicturePoint a) {
  const double r = 6;
  canvas.svg.element("circle", {{"cx", svgNumber(a.x)},
                                {"cy", svgNumber(a.y)},
                                {"r", svgNumber(r)},
                                {"fill", "none"},
                                {"stroke", kPathColour},
                                {"stroke-width", "2"}});
  // Lower-case commands are relative to the current point. Around a centre of 50,50 the pen starts
  // at 44,44, draws to 56,56, moves up to 56,44 and draws to 44,56.
  canvas.svg.element("path", {{"d", joined({"M", svgNumber(a.x - r), " ", svgNumber(a.y - r), "l",
                                            svgNumber(2 * r), " ", svgNumber(2 * r), "m0 ", svgNumber(-2 * r),
                                            "l", svgNumber(-2 * r), " ", svgNumber(2 * r)})},
                              {"stroke", kPathColour},
                              {"stroke-width", "2"}});
}

std::string pathTooltip(const PanelCanvas& canvas, size_t index, const Path& path) {
  std::string tooltip = joined({"path ", std::to_string(index), ": ", pointText(path.start.x, path.start.y),
                                " to ", pointText(path.end.x, path.end.y)});
  if (!hasLine(path)) {
    // Each of these cases returns, so a path of length zero gets neither the length nor the
    // smallest distance added below; its text says instead why there is no ordinary distance.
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
  // The value distancesOf starts each path with: it is still there when the map has no vertices,
  // and there is then nothing to report.
  if (smallest != kNoPairDistance) {
    tooltip += ", smallest distance ";
    tooltip += realText(smallest);
  }
  return tooltip;
}

void drawPath(const PanelCanvas& canvas, size_t index, const Path& path) {
  const PicturePoint a = canvas.at(path.start), b = canvas.at(path.end);
  // The title is the group's child, so the tooltip belongs to the line or cross and to the index
  // label alike.
  canvas.svg.open("g");
  canvas.svg.textElement("title", {}, pathTooltip(canvas, index, path));
  if (!hasLine(path)) {
    drawPoint(canvas, a);
  } else {
    // The arrowhead is a reference to a marker with the id arrow, which has to be defined in the
    // same SVG document.
    canvas.svg.element("line", {{"x1", svgNumber(a.x)},
                                {"y1", svgNumber(a.y)},
                                {"x2", svgNumber(b.x)},
                                {"y2", svgNumber(b.y)},
                                {"stroke", kPathColour},
                                {"stroke-width", svgNumber(kPathWidth)},
                                {"marker-end", "url(#arrow)"}});
  }
  // The index beside the start, where arrowheads do not crowd it.
  canvas.svg.textElement("text",
                         {{"x", svgNumber(a.x + 5)},
                          {"y", svgNumber(a.y - 5)},
                          {"font-size", svgNumber(kLabelFontSize)},
                          {"fill", kPathColour}},
                         std::to_string(index));
  canvas.svg.close();
}

void drawVertices(const PanelCanvas& canvas) {
  // The radius follows the panel's scale within limits: a scale of 10 gives 3, a scale of 5 is
  // raised from 1.5 to 2.5, and a scale of 20 is cut from 6 to 4.5.
  const double radius = std::clamp(canvas.panel.scale() * 0.3, 2.5, 4.5);
  for (const MapVertex& vertex : MapVertices(canvas.content.input->map.ponds)) {
    const PicturePoint at = canvas.at(vertex.at);
    // vertex.position counts through all ponds of the map, and must be the same numbering as the
    // vertexPosition under which distancesOf stored the value.
    const double distance = canvas.content.distances.vertices[vertex.position];
    // Opened rather than written as a finished element, so that it can hold its tooltip as a
    // child.
    canvas.svg.open("circle", {{"cx", svgNumber(at.x)},
                               {"cy", svgNumber(at.y)},
                               {"r", svgNumber(radius)},
                               {"fill", colourOf(canvas.content, distance)}});
    canvas.svg.textElement(
        "title", {},
        joined({"pond ", std::to_string(vertex.pond), ", vertex ", std::to_string(vertex.vertex), ": ",
                pointText(vertex.at.x, vertex.at.y), ", smallest distance ", realText(distance)}));
    canvas.svg.close();
  }
}

// Takes picture positions, not map coordinates. The stroke is solid, which sets it apart from the
// dashed lines of drawLines.
void drawLineSegment(const PanelCanvas& canvas, PicturePoint from, PicturePoint to, const char* colour) {
  canvas.svg.element("line", {{"x1", svgNumber(from.x)},
                              {"y1", svgNumber(from.y)},
                              {"x2", svgNumber(to.x)},
                              {"y2", svgNumber(to.y)},
                              {"stroke", colour},
                              {"stroke-width", "1.5"}});
}

// The picture position of the closest pair's vertex.
PicturePoint closestVertexAt(const PanelCanvas& canvas) {
  const PairIndex& pair = canvas.content.closest.measured.pair;
  return canvas.at(canvas.content.input->map.ponds[pair.pond].vertices[pair.vertex]);
}

// The closest pair: its ringed vertex and, where its path has a line, its
// perpendicular, and beyond the segment the line drawn solid out to the foot.
void drawClosest(const PanelCanvas& canvas) {
  const PanelContent& content = canvas.content;
  if (!content.hasClosest) return;
  const PicturePoint v = closestVertexAt(canvas);
  if (content.hasFoot) {
    const Path& path = content.input->map.paths[content.closest.measured.pair.path];
    const PicturePoint foot = canvas.at(content.foot.x, content.foot.y);
    // A value below 0 puts the foot before the path's start, above 1 past its end. At 1.5 the
    // extension runs from the end to the foot; from 0 to 1 the foot is on the segment and needs
    // none.
    if (content.foot.along < 0 || content.foot.along > 1) {
      drawLineSegment(canvas, content.foot.along < 0 ? canvas.at(path.start) : canvas.at(path.end), foot,
                      kPathColour);
    }
    drawLineSegment(canvas, v, foot, kClosestColour);
  }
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

// The distance beside the perpendicular, outside the clipping so that it
// stays whole, and turned inwards near the panel's right edge.
void drawClosestLabel(const PanelCanvas& canvas) {
  const PanelContent& content = canvas.content;
  if (!content.hasClosest) return;
  const PicturePoint v = closestVertexAt(canvas);
  // Without a foot the middle is the vertex itself, and the label stands beside the ring.
  const PicturePoint foot = content.hasFoot ? canvas.at(content.foot.x, content.foot.y) : v;
  const PicturePoint middle{(v.x + foot.x) / 2, (v.y + foot.y) / 2};
  const Panel& panel = canvas.panel;
  // With plotLeft 100 and plotSize 200, a middle beyond 240 turns the label: its x then marks the
  // end of the text instead of its start, and the offset that clears the ring changes sign.
  const bool leftwards = middle.x > panel.plotLeft + panel.plotSize * 0.7;
  // Keeps the text's baseline inside the plot: from 62 to 246 for plotTop 50 and plotSize 200.
  // std::clamp needs its lower bound no greater than its upper, so plotSize must be at least 16.
  const double y = std::clamp(middle.y - 6, panel.plotTop + 12, panel.plotTop + panel.plotSize - 4);
  canvas.svg.textElement("text",
                         {{"x", svgNumber(middle.x + (leftwards ? -kRingRadius - 4 : kRingRadius + 4))},
                          {"y", svgNumber(y)},
                          {"font-size", svgNumber(kSubtitleFontSize)},
                          {"font-weight", "bold"},
                          {"text-anchor", leftwards ? "end" : "start"},
                          {"fill", kClosestColour}},
                         realText(content.closest.measured.distance));
}

}  // namespace

void drawPanel(SvgWriter& svg, const Panel& panel, const PanelContent& content, size_t index) {
  const PanelCanvas canvas{svg, panel, content, std::to_string(index)};
  // The index makes the group's id differ from panel to panel, as ids must within one SVG
  // document.
  svg.open("g", {{"id", joined({"map-", canvas.index})}});
  drawTitles(canvas);
  drawDefinitions(canvas);
  drawPlotArea(canvas);
  // What is drawn up to the matching close is cut off at the clip path. Within it the grid lies
  // lowest, then lines, ponds, paths and vertices, with the closest pair on top so that nothing
  // hides it.
  svg.open("g", {{"clip-path", joined({"url(#", clipId(canvas), ")"})}});
  drawGrid(canvas);
  drawLines(canvas);
  drawPonds(canvas);
  const std::vector<Path>& paths = content.input->map.paths;
  for (size_t i = 0; i < paths.size(); ++i) drawPath(canvas, i, paths[i]);
  drawVertices(canvas);
  drawClosest(canvas);
  svg.close();
  // Drawn after the clipped group is closed, as are the ticks and the legend, so the clip path
  // cuts none of them.
  drawClosestLabel(canvas);
  drawTicks(canvas);
  drawLegend(canvas);
  svg.close();
}
