/*
 * Turns a map's measured content, seen through a panel's view, into lists of marks in picture
 * units. marksOf fills the lists in painting order, so within a list a later mark covers an
 * earlier one. What belongs to the closest pair is added after the rest, and is left out where the
 * map has no such pair. rasterOf then feeds the same lists, with the marks that are not drawn, to
 * the raster that labels are placed against.
 */
#include "draw/layout/plot_marks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "draw/draw_style.h"
#include "draw/layout/plot_geometry.h"
#include "lib/distance.h"
#include "lib/numbertext.h"
#include "lib/pair_order.h"

namespace pondmap::draw {

namespace {

// A line on a halo of the background, so that it stands out on anything.
constexpr double kHaloWidth = 4.5, kHaloedLineWidth = 1.5;
// A path of length zero: a ring this wide, crossed.
constexpr double kPointRingRadius = 6, kPointRingWidth = 2;
// A pointer's head: this long, and this far either side of its line.
constexpr double kPointerHeadLength = 5, kPointerHeadHalfWidth = 3;

// Whether the extent shown, widened by `margin` map units, holds the point.
bool shows(const Extent& extent, double x, double y, double margin) {
  return x >= extent.minX - margin && x <= extent.maxX + margin && y >= extent.minY - margin &&
         y <= extent.maxY + margin;
}

// Compares the pond's bounding box with the extent, so a pond that merely surrounds the view is
// kept although none of its vertices shows. A box that just touches the extent counts as shown.
// The start values lie far outside the coordinates' range, so the first vertex replaces them.
bool showsAnyOf(const Extent& extent, const Pond& pond) {
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  for (const Coordinate& vertex : pond.vertices) {
    minX = std::min(minX, static_cast<double>(vertex.x));
    maxX = std::max(maxX, static_cast<double>(vertex.x));
    minY = std::min(minY, static_cast<double>(vertex.y));
    maxY = std::max(maxY, static_cast<double>(vertex.y));
  }
  return minX <= extent.maxX && maxX >= extent.minX && minY <= extent.maxY && maxY >= extent.minY;
}

Mark markOf(MarkShape shape, std::vector<PlanePoint> points, double radius, MarkStyle style) {
  return {.shape = shape, .points = std::move(points), .radius = radius, .style = std::move(style)};
}

Mark lineMark(PlanePoint from, PlanePoint to, MarkStyle style) {
  return markOf(MarkShape::kLine, {from, to}, 0, std::move(style));
}

void addHaloedLine(std::vector<Mark>& marks, PlanePoint from, PlanePoint to, const char* colour) {
  // The halo has to come first, or it would hide the line. Its 4.5 against the line's 1.5 leaves
  // 1.5 of background on either side.
  marks.push_back(
      lineMark(from, to, {.stroke = kBackgroundColour, .strokeWidth = kHaloWidth, .roundCaps = true}));
  marks.push_back(lineMark(from, to, {.stroke = colour, .strokeWidth = kHaloedLineWidth, .roundCaps = true}));
}

void addLines(const PanelView& view, std::vector<Mark>& marks) {
  for (const Path& path : view.content.input->map.paths) {
    if (const std::optional<Segment> line = pathLineOnPlot(view, path))
      marks.push_back(
          lineMark(line->from, line->to, {.stroke = kLineColour, .strokeWidth = 0.8, .dashes = "5 4"}));
  }
}

void addPonds(const PanelView& view, std::vector<Mark>& marks) {
  for (const Pond& pond : view.content.input->map.ponds) {
    if (pond.vertices.empty() || !showsAnyOf(view.panel.extent, pond)) continue;
    Mark outline = markOf(MarkShape::kPolygon, {}, 0,
                          {.fill = kPondColour,
                           .fillOpacity = "0.12",
                           .stroke = kPondColour,
                           .strokeOpacity = "0.6",
                           .strokeWidth = 1});
    // The vertices are transformed without clipping, so a pond partly outside the extent keeps its
    // true shape and its points may lie beyond the plot.
    for (const Coordinate& vertex : pond.vertices) outline.points.push_back(view.at(vertex));
    marks.push_back(std::move(outline));
  }
}

// `index` must be the path's position in the map, since it also looks up the path's smallest
// distance. A path without a line returns early with wording that depends on the ponds' vertices,
// because there is no direction to measure against.
std::string pathTooltip(const PanelView& view, size_t index, const Path& path) {
  std::string tooltip = joined({"path ", std::to_string(index), ": ", pointText(path.start.x, path.start.y),
                                " to ", pointText(path.end.x, path.end.y)});
  if (!hasLine(path)) {
    switch (resultOfPointPath(path, view.content.input->map.ponds)) {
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
  const double smallest = view.content.distances.paths[index];
  // kNoPairDistance marks a path that no pair was measured for; the tooltip then ends with the
  // length instead of showing that placeholder as a distance.
  if (smallest != kNoPairDistance) {
    tooltip += ", smallest distance ";
    tooltip += realText(smallest);
  }
  return tooltip;
}

void addPaths(const PanelView& view, std::vector<Mark>& marks) {
  const std::vector<Path>& paths = view.content.input->map.paths;
  for (size_t i = 0; i < paths.size(); ++i) {
    const PlanePoint a = view.at(paths[i].start), b = view.at(paths[i].end);
    // An arrow needs a direction, so a path without a line becomes a crossed ring round its start,
    // which is also its end.
    Mark mark = hasLine(paths[i])
                    ? lineMark(a, b, {.stroke = kPathColour, .strokeWidth = kPathWidth, .arrowhead = true})
                    : markOf(MarkShape::kCrossedRing, {a}, kPointRingRadius,
                             {.fill = "none", .stroke = kPathColour, .strokeWidth = kPointRingWidth});
    mark.tooltip = pathTooltip(view, i, paths[i]);
    mark.groupedTooltip = true;
    marks.push_back(std::move(mark));
  }
}

void addVertices(const PanelView& view, std::vector<Mark>& marks) {
  // One radius serves the whole plot, worked out before the loop because dotRadiusOf goes through
  // the map's vertices itself.
  const double radius = dotRadiusOf(view);
  for (const MapVertex& vertex : MapVertices(view.content.input->map.ponds)) {
    // Five picture units expressed in map units: at a scale of 10 the margin is 0.5. Dots have a
    // radius of at most 3.5, so one whose centre lies just outside the extent but whose edge
    // reaches in is still added.
    const double margin = 5 / view.panel.scale();
    const auto x = static_cast<double>(vertex.at.x), y = static_cast<double>(vertex.at.y);
    if (!shows(view.panel.extent, x, y, margin)) continue;
    const double distance = view.content.distances.vertices[vertex.position];
    Mark dot =
        markOf(MarkShape::kCircle, {view.at(vertex.at)}, radius, {.fill = view.scale.colourOf(distance)});
    dot.tooltip =
        joined({"pond ", std::to_string(vertex.pond), ", vertex ", std::to_string(vertex.vertex), ": ",
                pointText(vertex.at.x, vertex.at.y), ", smallest distance ", realText(distance)});
    marks.push_back(std::move(dot));
  }
}

void addClosest(const PanelView& view, std::vector<Mark>& marks) {
  const PanelContent& content = view.content;
  const PlanePoint v = closestVertexAt(view);
  if (content.hasFoot) {
    const Path& path = content.input->map.paths[content.closest.measured.pair.path];
    const PlanePoint foot = view.at(content.foot.x, content.foot.y);
    // `along` runs from 0 at the path's start to 1 at its end. At 1.25 the foot lies beyond the
    // end, so a solid line runs from the end to the foot; at -0.25 it runs from the start. Between
    // 0 and 1 the foot is on the drawn path and needs no extension.
    if (content.foot.along < 0 || content.foot.along > 1) {
      addHaloedLine(marks, content.foot.along < 0 ? view.at(path.start) : view.at(path.end), foot,
                    kPathColour);
    }
    addHaloedLine(marks, v, foot, kClosestColour);
  }
  // The halo ring is 3 wider than the coloured one on the same radius, showing 1.5 of background
  // inside and outside it. Both come after the perpendicular, so that its end at the vertex does
  // not cover them.
  marks.push_back(markOf(MarkShape::kCircle, {v}, kRingRadius,
                         {.fill = "none", .stroke = kBackgroundColour, .strokeWidth = kRingWidth + 3}));
  Mark ring = markOf(MarkShape::kCircle, {v}, kRingRadius,
                     {.fill = "none", .stroke = kClosestColour, .strokeWidth = kRingWidth});
  ring.tooltip = joined({"closest pair: distance ", realText(content.closest.measured.distance)});
  marks.push_back(std::move(ring));
}

// Each pointer on a halo, stopping short of its tip, and its head; labels
// keep clear of its whole reach, as wide as its head.
void addPointers(const std::vector<Segment>& pointers, PlotMarks& marks) {
  for (const Segment& pointer : pointers) {
    const double length = std::hypot(pointer.to.x - pointer.from.x, pointer.to.y - pointer.from.y);
    // (ux, uy) is the unit vector towards the tip, and (-uy, ux) is at right angles to it. For a
    // pointer from (0, 0) to (20, 0) the shaft ends at (18, 0), the head's back is at (15, 0) and
    // its corners are (15, 3) and (15, -3).
    const double ux = (pointer.to.x - pointer.from.x) / length, uy = (pointer.to.y - pointer.from.y) / length;
    // Two units behind the tip the head is 2.4 wide, enough to cover the 1.5 wide shaft's end, so
    // the point stays sharp.
    const PlanePoint shaftEnd{pointer.to.x - ux * 2, pointer.to.y - uy * 2};
    for (const bool halo : {true, false}) {
      Mark shaft = lineMark(pointer.from, shaftEnd,
                            {.stroke = halo ? kBackgroundColour : kClosestColour,
                             .strokeWidth = halo ? 4 : kHaloedLineWidth,
                             .cssClass = "pointer"});
      // Shaft and head take no footprint of their own because the single line added to `unseen`
      // below stands for both.
      shaft.footprint = Footprint::kNone;
      marks.pointers.push_back(std::move(shaft));
    }
    const PlanePoint back{pointer.to.x - ux * kPointerHeadLength, pointer.to.y - uy * kPointerHeadLength};
    Mark head = markOf(MarkShape::kPolygon,
                       {pointer.to,
                        {back.x - uy * kPointerHeadHalfWidth, back.y + ux * kPointerHeadHalfWidth},
                        {back.x + uy * kPointerHeadHalfWidth, back.y - ux * kPointerHeadHalfWidth}},
                       0, {.fill = kClosestColour});
    head.footprint = Footprint::kNone;
    marks.pointers.push_back(std::move(head));
    // This line is 6 wide, the head's full width, along the whole pointer. It has no colour, as it
    // matters just for the room it takes.
    marks.unseen.push_back(lineMark(pointer.from, pointer.to, {.strokeWidth = 2 * kPointerHeadHalfWidth}));
  }
}

// What labels keep clear of but this plot does not draw.
void addUnseen(const PanelView& view, const std::optional<Box>& magnified, PlotMarks& marks) {
  const PanelContent& content = view.content;
  const Path& path = content.input->map.paths[content.closest.measured.pair.path];
  // Uses the line clipped to the plot, so a pair whose path has no line, or whose line misses the
  // plot, adds nothing. It is added even when the dashed lines are switched off.
  if (const std::optional<Segment> line = pathLineOnPlot(view, path))
    marks.unseen.push_back(lineMark(line->from, line->to, {.strokeWidth = kHaloWidth}));
  if (!magnified) return;
  const Box& m = *magnified;
  marks.unseen.push_back(markOf(MarkShape::kPolygon,
                                {{m.left, m.top}, {m.right, m.top}, {m.right, m.bottom}, {m.left, m.bottom}},
                                0, {.strokeWidth = kMagnifiedOutlineWidth}));
}

}  // namespace

PlotMarks marksOf(const PanelView& view, const std::vector<Segment>& pointers,
                  const std::optional<Box>& magnified) {
  PlotMarks marks;
  if (view.lines) addLines(view, marks.under);
  addPonds(view, marks.under);
  addPaths(view, marks.under);
  addVertices(view, marks.under);
  // Without a closest pair its fields mean nothing, so the steps below must not run; `pointers`
  // and `magnified` are then ignored.
  if (!view.content.hasClosest) return marks;
  addClosest(view, marks.pair);
  addPointers(pointers, marks);
  addUnseen(view, magnified, marks);
  return marks;
}

MarkRaster rasterOf(const Panel& panel, const PlotMarks& marks) {
  MarkRaster raster(
      {panel.plotLeft, panel.plotTop, panel.plotLeft + panel.plotSize, panel.plotTop + panel.plotSize});
  // Includes `unseen`, which is what makes labels avoid marks that are not drawn. A new list in
  // PlotMarks has to be added here too, or labels may cover its marks.
  for (const std::vector<Mark>* list : {&marks.under, &marks.pair, &marks.pointers, &marks.unseen}) {
    for (const Mark& mark : *list) raster.add(mark);
  }
  return raster;
}

}  // namespace pondmap::draw
