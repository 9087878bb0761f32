/*
 * Collects the area that a panel's paths, ponds and closest pair cover into one MarkRaster, as
 * thick segments and discs. Each helper repeats the geometry of the drawn marks through the same
 * canvas transform, so a change to how a mark is drawn needs the matching change here. Only the
 * lines through the paths are entered as dashed; the rest is solid.
 */
#include "draw/plot_marks.h"

#include <cmath>

#include "draw/draw_style.h"
#include "draw/panel_marks.h"

namespace pondmap::draw {

namespace {

// The arrowhead spans four of the path's widths each way and reaches a fifth
// of its length beyond the path's end.
constexpr double kArrowLength = 4 * kPathWidth;
// A path of length zero: a ring of 6 with a stroke of 2.
constexpr double kPointMarkRadius = 7;

void addPaths(const PanelCanvas& canvas, MarkRaster& raster) {
  for (const Path& path : canvas.content.input->map.paths) {
    const PlanePoint a = canvas.at(path.start), b = canvas.at(path.end);
    if (canvas.lines) {
      if (const std::optional<Segment> line = pathLineOnPlot(canvas, path))
        raster.addSegment(*line, 0.5, MarkRaster::kDashed);
    }
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // The second test catches a path whose two ends fall on one picture position although it has a
    // line; the divisions by `length` below would otherwise give NaN.
    if (!hasLine(path) || length == 0) {
      raster.addDisc(a, kPointMarkRadius, MarkRaster::kSolid);
      continue;
    }
    raster.addSegment({a, b}, kPathWidth / 2, MarkRaster::kSolid);
    const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
    // The head is covered by a short segment as wide as it is long. With a path width of 2 its
    // length is 8, so a path ending at x = 100 and pointing right gets a segment from 93.6 to
    // 101.6, reaching 4 to each side.
    raster.addSegment({{b.x - ux * 0.8 * kArrowLength, b.y - uy * 0.8 * kArrowLength},
                       {b.x + ux * 0.2 * kArrowLength, b.y + uy * 0.2 * kArrowLength}},
                      kArrowLength / 2, MarkRaster::kSolid);
  }
}

void addPonds(const PanelCanvas& canvas, MarkRaster& raster) {
  const double radius = dotRadiusOf(canvas);
  for (const Pond& pond : canvas.content.input->map.ponds) {
    for (size_t i = 0; i < pond.vertices.size(); ++i) {
      const PlanePoint at = canvas.at(pond.vertices[i]);
      raster.addDisc(at, radius, MarkRaster::kSolid);
      // The remainder closes the outline: of three vertices, the last joins vertex 0. A single
      // vertex has no edge and stays a dot.
      if (pond.vertices.size() > 1)
        raster.addSegment({at, canvas.at(pond.vertices[(i + 1) % pond.vertices.size()])}, 0.5,
                          MarkRaster::kSolid);
    }
  }
}

void addClosest(const PanelCanvas& canvas, const std::optional<Inset>& inset, MarkRaster& raster) {
  const PanelContent& content = canvas.content;
  // Without a closest pair its path number means nothing, so this comes before it is used as an
  // index below.
  if (!content.hasClosest) return;
  const PlanePoint v = closestVertexAt(canvas), foot = closestFootAt(canvas);
  // The perpendicular on its halo, and the whole line of its path: a label
  // across that line would read as the pair's.
  raster.addSegment({v, foot}, 2.25, MarkRaster::kSolid);
  const Path& path = content.input->map.paths[content.closest.measured.pair.path];
  if (const std::optional<Segment> line = pathLineOnPlot(canvas, path))
    raster.addSegment(*line, 2.25, MarkRaster::kSolid);
  // The ring's stroke, widened by 3 for its halo, is centred on kRingRadius, so half of that width
  // lies outside it: a radius of 6 and a width of 2 give a disc of 8.5.
  raster.addDisc(v, kRingRadius + (kRingWidth + 3) / 2, MarkRaster::kSolid);
  for (const Segment& pointer : pointersFor(canvas, inset)) raster.addSegment(pointer, 3, MarkRaster::kSolid);
  if (!inset) return;
  const Box& m = inset->magnified;
  const PlanePoint corners[] = {{m.left, m.top}, {m.right, m.top}, {m.right, m.bottom}, {m.left, m.bottom}};
  for (size_t i = 0; i < 4; ++i)
    raster.addSegment({corners[i], corners[(i + 1) % 4]}, 0.5, MarkRaster::kSolid);
}

}  // namespace

MarkRaster marksOnPlot(const PanelCanvas& canvas, const std::optional<Inset>& inset) {
  const Panel& panel = canvas.panel;
  MarkRaster raster(
      {panel.plotLeft, panel.plotTop, panel.plotLeft + panel.plotSize, panel.plotTop + panel.plotSize});
  addPaths(canvas, raster);
  addPonds(canvas, raster);
  addClosest(canvas, inset, raster);
  return raster;
}

}  // namespace pondmap::draw
