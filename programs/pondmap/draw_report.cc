/*
 * Measures every map and draws the results as one SVG document. contentOf gathers what a panel
 * shows: the closest pair, the foot of its perpendicular, the distances of vertices and paths, and
 * their range. The layout is made from all the contents together, because a foot can widen a
 * panel's extent. Then one PanelDrawer per map writes its panel through the shared SvgWriter,
 * reading the contents without changing them. NaN stands for "no distance" throughout, and the
 * colours, the legend and the texts each have a case for it.
 */
#include "draw_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "closest.h"
#include "minpath.h"
#include "svg_writer.h"
#include "text_output.h"

namespace {

constexpr const char* kGridColour = "#e3e3e3";
constexpr const char* kAxisTextColour = "#555555";
constexpr const char* kLineColour = "#8a8a8a";
constexpr const char* kPondColour = "#3a8fc7";
constexpr const char* kNoDistanceColour = "#9e9e9e";
// Marks a distance that does not exist. NaN compares unequal even to itself, so it has to be
// tested with std::isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Viridis, a sequential scale that reads in order for colour-blind eyes and
// in grey print alike; sampled at nine stops and blended between them.
constexpr std::array<std::array<int, 3>, 9> kViridis = {{{0x44, 0x01, 0x54},
                                                         {0x47, 0x2d, 0x7b},
                                                         {0x3b, 0x52, 0x8b},
                                                         {0x2c, 0x72, 0x8e},
                                                         {0x21, 0x91, 0x8c},
                                                         {0x28, 0xae, 0x80},
                                                         {0x5e, 0xc9, 0x62},
                                                         {0xad, 0xdc, 0x30},
                                                         {0xfd, 0xe7, 0x25}}};

// Each part has to be within 0 to 255, as its two halves index the digits: 0x3b gives 3 and 11,
// written "3b".
std::string hexColour(const std::array<int, 3>& rgb) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string text = "#";
  for (const int part : rgb) {
    text += kHex[part >> 4];
    text += kHex[part & 0xF];
  }
  return text;
}

// The colour of `t` in 0..1 on the scale.
std::string viridis(double t) {
  // Nine stops leave eight intervals. For t = 0.3 the position is 2.4, so stops 2 and 3 are
  // blended with weights 0.6 and 0.4: red is 59 * 0.6 + 44 * 0.4 = 53, and the whole colour
  // #355f8c. NaN would pass through the clamp and has no index; colourOf returns earlier for a NaN
  // distance.
  const double position = std::clamp(t, 0.0, 1.0) * static_cast<double>(kViridis.size() - 1);
  const auto below = static_cast<size_t>(std::floor(position));
  // At t = 1 the position is 8, the last stop, and there is none above it. The limit keeps the
  // index inside the table, and the weight is then 0.
  const size_t above = std::min(below + 1, kViridis.size() - 1);
  const double weight = position - static_cast<double>(below);
  std::array<int, 3> rgb{};
  for (size_t i = 0; i < 3; ++i) {
    rgb[i] = static_cast<int>(std::lround(kViridis[below][i] * (1 - weight) + kViridis[above][i] * weight));
  }
  return hexColour(rgb);
}

// Two equal ends give no direction, hence no line to measure to or to draw. The measuring and the
// drawing both ask here, so they agree on which paths count.
bool hasLine(const Path& path) { return path.start != path.end; }

// The distances a panel shows, from one measurement of every pair.
struct PanelDistances {
  // Each vertex's own smallest distance over the map's paths that have a
  // line (a path of length zero measures nothing but NaN), as ponddist
  // measures it; NaN where no path has a line.
  std::vector<std::vector<double>> vertices;
  // Each path's smallest distance over all the map's vertices, as
  // calcMinPath gives it: the largest finite double when there is no vertex.
  std::vector<double> paths;
};

// Goes through every pair of path and vertex once and updates two minima on the way, the path's
// and the vertex's. The work grows with paths times vertices.
PanelDistances distancesOf(const Map& map) {
  PanelDistances distances;
  // One row per pond, an empty row for a pond without vertices, so that [p][v] means the same
  // vertex here as in the map.
  for (const Pond& pond : map.ponds) distances.vertices.emplace_back(pond.vertices.size(), kNaN);
  distances.paths.reserve(map.paths.size());
  for (const Path& path : map.paths) {
    // Any finite height is at most this, so the first one takes its place. Where the map has no
    // vertex it stays, and drawPaths recognises it by this value.
    double smallest = std::numeric_limits<double>::max();
    // Depends on the path alone, so it is worked out once and handed to every measurement.
    const double length = path.start.distance(path.end);
    for (size_t p = 0; p < map.ponds.size(); ++p) {
      const std::vector<Coordinate>& vertices = map.ponds[p].vertices;
      for (size_t v = 0; v < vertices.size(); ++v) {
        const double height = measureVertex(path, length, vertices[v]).height;
        smallest = pickMin(smallest, height);
        // Placed after the path's own minimum and before the vertex's: a path of length zero still
        // gets its entry in paths, but leaves the vertex distances alone.
        if (!hasLine(path)) continue;
        double& vertexSmallest = distances.vertices[p][v];
        // The first height replaces the NaN, and later ones compete with it: heights of 5, 3 and 4
        // leave 5, then 3, then 3.
        vertexSmallest = std::isnan(vertexSmallest) ? height : pickMin(vertexSmallest, height);
      }
    }
    distances.paths.push_back(smallest);
  }
  return distances;
}

// Everything one panel shows, worked out before any of it is written.
struct PanelContent {
  // Borrowed, not owned: the inputs have to outlive the content. drawMaps and layoutFor hold them
  // by reference for the whole call.
  const MapInput* input;
  MapClosest closest;
  // While this is false, foot is only zeros and must not be drawn. The extent, the closest pair
  // and its label all test it first.
  bool hasFoot = false;
  FootPoint foot{};
  PanelDistances distances;
  // Both are NaN or neither is, so testing lowest alone is enough, as drawLegend does.
  double lowest = kNaN, highest = kNaN;  // range of the finite distances
};

// The initialiser goes by position, so it has to follow the order of PanelContent's members. The
// foot and the range are filled in afterwards, because they depend on the closest pair and on the
// distances.
PanelContent contentOf(const MapInput& input) {
  PanelContent content{&input, findClosest(input.map), false, {}, distancesOf(input.map), kNaN, kNaN};
  const SmallestDistance& measured = content.closest.measured;
  // Without a pair the indices mean nothing, and a distance that is not finite gives no foot that
  // could be placed in the picture.
  if (measured.found && std::isfinite(measured.distance)) {
    const PairIndex& pair = measured.pair;
    content.foot = footOnLine(input.map.paths[pair.path], input.map.ponds[pair.pond].vertices[pair.vertex]);
    content.hasFoot = true;
  }
  for (const std::vector<double>& row : content.distances.vertices) {
    for (const double distance : row) {
      if (std::isnan(distance)) continue;
      // The first distance is taken as it is: std::min and std::max return their first argument
      // when a comparison is false, as each is with NaN, so a NaN start would never go away.
      content.lowest = std::isnan(content.lowest) ? distance : std::min(content.lowest, distance);
      content.highest = std::isnan(content.highest) ? distance : std::max(content.highest, distance);
    }
  }
  return content;
}

// The foot lies on the infinite line, perhaps far from every path and pond. Adding it to the
// extent keeps the perpendicular within the plot.
std::vector<PicturePoint> extraPointsOf(const PanelContent& content) {
  if (!content.hasFoot) return {};
  return {{content.foot.x, content.foot.y}};
}

// Places the distance within the panel's own range: with 2 lowest and 10 highest, 4 gives 0.25,
// which is stop 2, #3b528b. The same colour can therefore mean different distances in two panels.
// Where all distances are equal the range is 0, and the middle of the scale avoids dividing by it.
std::string colourOf(const PanelContent& content, double distance) {
  if (std::isnan(distance)) return kNoDistanceColour;
  const double range = content.highest - content.lowest;
  return viridis(range > 0 ? (distance - content.lowest) / range : 0.5);
}

// ---- Drawing ----

class PanelDrawer {
 public:
  // Keeps references to everything but the index, so the writer, the panel and the content have to
  // live until draw returns. The index is kept as text because it goes into the title and into the
  // ids that tell one panel's definitions from another's.
  PanelDrawer(SvgWriter& svg, const Panel& panel, const PanelContent& content, size_t index)
      : svg_(svg),
        panel_(panel),
        content_(content),
        map_(content.input->map),
        index_(std::to_string(index)) {}

  // Writes the whole panel as one group. What comes later is painted over what came before, so the
  // grid lies at the bottom and the closest pair on top. Every open needs its close here or in the
  // method that opened it, or the following panels would end up inside this one.
  void draw() {
    svg_.open("g", {{"id", joined({"map-", index_})}});
    drawTitle();
    drawDefinitions();
    svg_.element("rect", {{"x", svgNumber(panel_.plotLeft)},
                          {"y", svgNumber(panel_.plotTop)},
                          {"width", svgNumber(panel_.plotSize)},
                          {"height", svgNumber(panel_.plotSize)},
                          {"fill", "#fbfbf8"},
                          {"stroke", "#c8c8c8"}});
    // Refers to the clip path that drawDefinitions writes under the same id, so the two names have
    // to change together. The group holds what could reach beyond the plot area.
    svg_.open("g", {{"clip-path", joined({"url(#clip-", index_, ")"})}});
    drawGrid();
    drawLines();
    drawPonds();
    drawPaths();
    drawVertices();
    drawClosest();
    svg_.close();
    // From here on nothing is clipped: labels, ticks and legend stand partly or wholly outside the
    // plot area and would be cut off.
    drawClosestLabel();
    drawTicks();
    drawLegend();
    svg_.close();
  }

 private:
  // Map coordinates to picture coordinates, by the panel's own conversion. What is drawn at a
  // place on the map goes through here, which keeps grid, shapes and labels aligned.
  PicturePoint at(double x, double y) const { return panel_.toPicture(x, y); }
  PicturePoint at(const Coordinate& point) const {
    return at(static_cast<double>(point.x), static_cast<double>(point.y));
  }

  // Writes the title and a subtitle for one of three results: no pair, a NaN distance, or a
  // distance with its pair. The baselines lie 18, 36 and, for the extra line on NaN, 52 below the
  // panel's top.
  void drawTitle() {
    const double x = panel_.left + kSideMargin;
    svg_.textElement("text",
                     {{"x", svgNumber(x)},
                      {"y", svgNumber(panel_.top + 18)},
                      {"font-size", "14"},
                      {"font-weight", "bold"}},
                     joined({"map ", index_, "  ", shownName(content_.input->file)}));
    const SmallestDistance& measured = content_.closest.measured;
    std::string subtitle;
    // Tested first, since the distance and the pair are to be read only when something was found.
    if (!measured.found) {
      subtitle = "no pair: nothing measured";
    } else if (std::isnan(measured.distance)) {
      subtitle = "smallest distance NaN";
      svg_.textElement("text", {{"x", svgNumber(x)}, {"y", svgNumber(panel_.top + 52)}, {"font-size", "11"}},
                       joined({"path ", std::to_string(measured.pair.path),
                               " has length zero: its distances, and so the result, are NaN"}));
    } else {
      subtitle = joined({"smallest distance ", realText(measured.distance), ": path ",
                         std::to_string(measured.pair.path), ", pond ", std::to_string(measured.pair.pond),
                         ", vertex ", std::to_string(measured.pair.vertex)});
    }
    svg_.textElement("text", {{"x", svgNumber(x)}, {"y", svgNumber(panel_.top + 36)}, {"font-size", "12"}},
                     subtitle);
  }

  // Clip path and gradient carry the panel's index in their ids, because ids hold for the whole
  // document and each panel needs its own clipping rectangle.
  void drawDefinitions() {
    svg_.open("defs");
    svg_.open("clipPath", {{"id", joined({"clip-", index_})}});
    svg_.element("rect", {{"x", svgNumber(panel_.plotLeft)},
                          {"y", svgNumber(panel_.plotTop)},
                          {"width", svgNumber(panel_.plotSize)},
                          {"height", svgNumber(panel_.plotSize)}});
    svg_.close();
    svg_.open("linearGradient", {{"id", joined({"scale-", index_})}});
    for (size_t i = 0; i < kViridis.size(); ++i) {
      // The stops are spread evenly over 0 to 1, stop 2 at 0.25 for instance. That is the spacing
      // viridis uses, and SVG also blends linearly between stops, so the bar shows the colours the
      // vertices get.
      const double offset = static_cast<double>(i) / static_cast<double>(kViridis.size() - 1);
      svg_.element("stop", {{"offset", svgNumber(offset)}, {"stop-color", hexColour(kViridis[i])}});
    }
    svg_.close();
    svg_.close();
  }

  // Grid lines at every tick, as one path.
  void drawGrid() {
    const Extent& extent = panel_.extent;
    // The step comes from the width and serves both axes, so the lines are equally far apart both
    // ways. drawTicks reckons it in the same manner; if the two differed, the numbers would no
    // longer stand at the lines.
    const double step = tickStep(extent.maxX - extent.minX);
    std::string d;
    for (const double value : ticksOf(extent.minX, extent.maxX, step)) {
      const PicturePoint top = at(value, extent.maxY), bottom = at(value, extent.minY);
      // One move and one vertical stroke per tick: a line from 50 down to 350 at x = 100 adds
      // "M100 50V350". A single path element keeps the file smaller than one element per line.
      d += joined({"M", svgNumber(top.x), " ", svgNumber(top.y), "V", svgNumber(bottom.y)});
    }
    for (const double value : ticksOf(extent.minY, extent.maxY, step)) {
      const PicturePoint left = at(extent.minX, value), right = at(extent.maxX, value);
      d += joined({"M", svgNumber(left.x), " ", svgNumber(left.y), "H", svgNumber(right.x)});
    }
    svg_.element("path", {{"d", d}, {"stroke", kGridColour}, {"stroke-width", "1"}, {"fill", "none"}});
  }

  // The infinite line through each path, across the whole panel: ponddist
  // measures to the line, not to the segment.
  void drawLines() {
    for (const Path& path : map_.paths) {
      if (!hasLine(path)) continue;
      PicturePoint start{}, end{};
      const PicturePoint from{static_cast<double>(path.start.x), static_cast<double>(path.start.y)};
      const PicturePoint to{static_cast<double>(path.end.x), static_cast<double>(path.end.y)};
      // Cuts the line to the extent in map coordinates, hence before the conversion to the
      // picture. Where it gives false there is no stretch to draw.
      if (!clipLine(panel_.extent, from, to, start, end)) continue;
      const PicturePoint a = at(start.x, start.y), b = at(end.x, end.y);
      svg_.element("line", {{"x1", svgNumber(a.x)},
                            {"y1", svgNumber(a.y)},
                            {"x2", svgNumber(b.x)},
                            {"y2", svgNumber(b.y)},
                            {"stroke", kLineColour},
                            {"stroke-width", "0.8"},
                            {"stroke-dasharray", "5 4"}});
    }
  }

  // The polygon closes itself from the last vertex to the first, so the first is not repeated. The
  // fill is faint, so that the grid and the dashed lines drawn before it show through.
  void drawPonds() {
    for (const Pond& pond : map_.ponds) {
      // No vertices means no outline, and an element without points would be useless. The pond
      // keeps its number all the same, as drawVertices counts by position.
      if (pond.vertices.empty()) continue;
      std::string points;
      for (const Coordinate& vertex : pond.vertices) {
        const PicturePoint p = at(vertex);
        points += joined({svgNumber(p.x), ",", svgNumber(p.y), " "});
      }
      svg_.element("polygon", {{"points", points},
                               {"fill", kPondColour},
                               {"fill-opacity", "0.12"},
                               {"stroke", kPondColour},
                               {"stroke-opacity", "0.6"},
                               {"stroke-width", "1"}});
    }
  }

  // Each path is a group of its shape, its number and a tooltip. A path of length zero has no
  // direction for an arrowhead and would hardly be seen as a line, so it becomes a marked point.
  void drawPaths() {
    for (size_t i = 0; i < map_.paths.size(); ++i) {
      const Path& path = map_.paths[i];
      const PicturePoint a = at(path.start), b = at(path.end);
      std::string tooltip =
          joined({"path ", std::to_string(i), ": ", pointText(path.start), " to ", pointText(path.end)});
      // The title belongs to the group, so the tooltip appears over any of its parts, the number
      // included.
      svg_.open("g");
      if (!hasLine(path)) {
        tooltip += ", length zero: no line, its distances are NaN";
        svg_.textElement("title", {}, tooltip);
        // A marked point: a cross in a ring.
        const double r = 6;
        svg_.element("circle", {{"cx", svgNumber(a.x)},
                                {"cy", svgNumber(a.y)},
                                {"r", svgNumber(r)},
                                {"fill", "none"},
                                {"stroke", kPathColour},
                                {"stroke-width", "2"}});
        // Both strokes in one path, by relative moves. Around (50, 50) with r = 6: from (44, 44)
        // to (56, 56), a jump up to (56, 44), then down to (44, 56).
        svg_.element("path", {{"d", joined({"M", svgNumber(a.x - r), " ", svgNumber(a.y - r), "l",
                                            svgNumber(2 * r), " ", svgNumber(2 * r), "m0 ", svgNumber(-2 * r),
                                            "l", svgNumber(-2 * r), " ", svgNumber(2 * r)})},
                              {"stroke", kPathColour},
                              {"stroke-width", "2"}});
      } else {
        tooltip += ", length ";
        tooltip += realText(path.start.distance(path.end));
        // The largest double is what distancesOf leaves for a map without vertices. It is no
        // measurement, so the tooltip leaves it out.
        if (content_.distances.paths[i] != std::numeric_limits<double>::max()) {
          tooltip += ", smallest distance ";
          tooltip += realText(content_.distances.paths[i]);
        }
        svg_.textElement("title", {}, tooltip);
        // The arrowhead is the marker that drawMaps defines once for the whole document under this
        // id.
        svg_.element("line", {{"x1", svgNumber(a.x)},
                              {"y1", svgNumber(a.y)},
                              {"x2", svgNumber(b.x)},
                              {"y2", svgNumber(b.y)},
                              {"stroke", kPathColour},
                              {"stroke-width", svgNumber(kPathWidth)},
                              {"marker-end", "url(#arrow)"}});
      }
      // The index beside the start, where arrowheads do not crowd it.
      svg_.textElement(
          "text",
          {{"x", svgNumber(a.x + 5)}, {"y", svgNumber(a.y - 5)}, {"font-size", "11"}, {"fill", kPathColour}},
          std::to_string(i));
      svg_.close();
    }
  }

  void drawVertices() {
    // The dots grow with the panel's scale but stay between 2.5 and 4.5: a scale of 5 would give
    // 1.5 and gets 2.5, 10 gives 3, and 20 would give 6 and gets 4.5.
    const double radius = std::clamp(panel_.scale() * 0.3, 2.5, 4.5);
    for (size_t p = 0; p < map_.ponds.size(); ++p) {
      const std::vector<Coordinate>& vertices = map_.ponds[p].vertices;
      for (size_t v = 0; v < vertices.size(); ++v) {
        // The local name hides the method of the same name, hence the this->. Inside the loop
        // body, at means the point.
        const PicturePoint at = this->at(vertices[v]);
        const double distance = content_.distances.vertices[p][v];
        // Opened rather than written as an empty element, because the tooltip's title has to be a
        // child of the circle.
        svg_.open("circle", {{"cx", svgNumber(at.x)},
                             {"cy", svgNumber(at.y)},
                             {"r", svgNumber(radius)},
                             {"fill", colourOf(content_, distance)}});
        svg_.textElement("title", {},
                         joined({"pond ", std::to_string(p), ", vertex ", std::to_string(v), ": ",
                                 pointText(vertices[v]), ", smallest distance ", realText(distance)}));
        svg_.close();
      }
    }
  }

  // Marks the closest pair in up to three parts: the path's line extended to the foot, the
  // perpendicular from the vertex to the foot, and a ring around the vertex.
  void drawClosest() {
    if (!content_.hasFoot) return;
    const PairIndex& pair = content_.closest.measured.pair;
    const Path& path = map_.paths[pair.path];
    const Coordinate& vertex = map_.ponds[pair.pond].vertices[pair.vertex];
    const PicturePoint v = at(vertex), foot = at(content_.foot.x, content_.foot.y);
    // Beyond the segment, the line is drawn solid out to the foot.
    const double dx = static_cast<double>(path.end.x - path.start.x);
    const double dy = static_cast<double>(path.end.y - path.start.y);
    // Where the foot falls along the path, 0 at its start and 1 at its end. From (0, 0) to (10, 0)
    // with the foot at (15, 0) it is 150 / 100 = 1.5, beyond the end. The divisor is the squared
    // length, which is not zero here, since a path of length zero has a NaN distance and therefore
    // no foot.
    const double along = ((content_.foot.x - static_cast<double>(path.start.x)) * dx +
                          (content_.foot.y - static_cast<double>(path.start.y)) * dy) /
                         (dx * dx + dy * dy);
    // Between 0 and 1 the foot lies on the path as drawn and needs no extension. Otherwise the
    // extension starts from the nearer end: the start below 0, the end above 1.
    if (along < 0 || along > 1) {
      const PicturePoint end = along < 0 ? at(path.start) : at(path.end);
      svg_.element("line", {{"x1", svgNumber(end.x)},
                            {"y1", svgNumber(end.y)},
                            {"x2", svgNumber(foot.x)},
                            {"y2", svgNumber(foot.y)},
                            {"stroke", kPathColour},
                            {"stroke-width", "1.5"}});
    }
    svg_.element("line", {{"x1", svgNumber(v.x)},
                          {"y1", svgNumber(v.y)},
                          {"x2", svgNumber(foot.x)},
                          {"y2", svgNumber(foot.y)},
                          {"stroke", kClosestColour},
                          {"stroke-width", "1.5"}});
    // Without a fill, the ring leaves the vertex's colour visible, and pointing inside it still
    // brings up the vertex's own tooltip. The ring's tooltip appears on its stroke.
    svg_.open("circle", {{"cx", svgNumber(v.x)},
                         {"cy", svgNumber(v.y)},
                         {"r", svgNumber(kRingRadius)},
                         {"fill", "none"},
                         {"stroke", kClosestColour},
                         {"stroke-width", svgNumber(kRingWidth)}});
    svg_.textElement("title", {},
                     joined({"closest pair: distance ", realText(content_.closest.measured.distance)}));
    svg_.close();
  }

  // The distance beside the perpendicular, outside the clipping so that it
  // stays whole, and turned inwards near the panel's right edge.
  void drawClosestLabel() {
    if (!content_.hasFoot) return;
    const PairIndex& pair = content_.closest.measured.pair;
    const PicturePoint v = at(map_.ponds[pair.pond].vertices[pair.vertex]);
    const PicturePoint foot = at(content_.foot.x, content_.foot.y);
    const PicturePoint middle{(v.x + foot.x) / 2, (v.y + foot.y) / 2};
    // With a plot 400 wide starting at 40, labels whose middle is past x = 320 run to the left.
    // The sign of the offset and the text anchor below both follow this choice and have to agree.
    const bool leftwards = middle.x > panel_.plotLeft + panel_.plotSize * 0.7;
    // Keeps the baseline within the plot's height, with 12 above for the letters and 4 below. In a
    // plot from 60 to 460 it stays between 72 and 456, so a middle at 62 gives 56, raised to 72.
    const double y = std::clamp(middle.y - 6, panel_.plotTop + 12, panel_.plotTop + panel_.plotSize - 4);
    svg_.textElement("text",
                     {{"x", svgNumber(middle.x + (leftwards ? -kRingRadius - 4 : kRingRadius + 4))},
                      {"y", svgNumber(y)},
                      {"font-size", "12"},
                      {"font-weight", "bold"},
                      {"text-anchor", leftwards ? "end" : "start"},
                      {"fill", kClosestColour}},
                     realText(content_.closest.measured.distance));
  }

  // The numbers at the grid lines, from the same extent and step as drawGrid. They are rounded to
  // whole numbers, so a step smaller than 1 would repeat some.
  void drawTicks() {
    const Extent& extent = panel_.extent;
    const double step = tickStep(extent.maxX - extent.minX);
    const double bottom = panel_.plotTop + panel_.plotSize;
    for (const double value : ticksOf(extent.minX, extent.maxX, step)) {
      // Only p.x is used: the row of numbers has a fixed height, 14 below the plot. For the
      // vertical axis it is the other way round, with p.y and a fixed x.
      const PicturePoint p = at(value, extent.minY);
      svg_.textElement("text",
                       {{"x", svgNumber(p.x)},
                        {"y", svgNumber(bottom + 14)},
                        {"font-size", "10"},
                        {"text-anchor", "middle"},
                        {"fill", kAxisTextColour}},
                       std::to_string(std::lround(value)));
    }
    for (const double value : ticksOf(extent.minY, extent.maxY, step)) {
      const PicturePoint p = at(extent.minX, value);
      svg_.textElement("text",
                       {{"x", svgNumber(panel_.plotLeft - 4)},
                        {"y", svgNumber(p.y + 3)},
                        {"font-size", "10"},
                        {"text-anchor", "end"},
                        {"fill", kAxisTextColour}},
                       std::to_string(std::lround(value)));
    }
  }

  // The colour bar, half as wide as the plot, with the lowest distance under its left end and the
  // highest under its right. It starts 26 below the plot, clear of the tick labels, whose baseline
  // is at 14.
  void drawLegend() {
    const double top = panel_.plotTop + panel_.plotSize + 26;
    const double width = panel_.plotSize / 2;
    const double left = panel_.plotLeft;
    // No vertex has a distance, so there are no numbers for a scale. The note takes the bar's
    // place and explains the grey vertices, if the map has any.
    if (std::isnan(content_.lowest)) {
      svg_.textElement("text", {{"x", svgNumber(left)}, {"y", svgNumber(top + 10)}, {"font-size", "11"}},
                       "no vertex measured against a path with a line");
      return;
    }
    // The gradient spans the box of whatever it fills, so its first and last stops meet the bar's
    // ends at any width.
    svg_.element("rect", {{"x", svgNumber(left)},
                          {"y", svgNumber(top)},
                          {"width", svgNumber(width)},
                          {"height", "10"},
                          {"fill", joined({"url(#scale-", index_, ")"})}});
    const double textY = top + 24;
    svg_.textElement("text", {{"x", svgNumber(left)}, {"y", svgNumber(textY)}, {"font-size", "10"}},
                     realText(content_.lowest));
    svg_.textElement("text",
                     {{"x", svgNumber(left + width)},
                      {"y", svgNumber(textY)},
                      {"font-size", "10"},
                      {"text-anchor", "end"}},
                     realText(content_.highest));
    svg_.textElement("text",
                     {{"x", svgNumber(left + width + 10)}, {"y", svgNumber(top + 9)}, {"font-size", "11"}},
                     "each vertex's smallest distance");
  }

  // Everything held by reference belongs to drawMaps and its caller. The drawer is used for one
  // panel and then dropped.
  SvgWriter& svg_;
  const Panel& panel_;
  const PanelContent& content_;
  const Map& map_;
  std::string index_;
};

// Collects one extent per content, in the same order, because drawMaps takes panel i for content
// i. All the extents go in together, so the layout can weigh them against each other.
PictureLayout layoutOf(const std::vector<PanelContent>& contents, double width) {
  std::vector<Extent> extents;
  extents.reserve(contents.size());
  for (const PanelContent& content : contents)
    extents.push_back(extentOf(content.input->map, extraPointsOf(content)));
  return layoutPicture(extents, width);
}

// Measures every map, which is the costly step. Each content points back to its input, so the
// vector passed in must neither be changed nor go away while the contents are in use.
std::vector<PanelContent> contentsOf(const std::vector<MapInput>& inputs) {
  std::vector<PanelContent> contents;
  contents.reserve(inputs.size());
  for (const MapInput& input : inputs) contents.push_back(contentOf(input));
  return contents;
}

}  // namespace

// The layout alone needs the measurements too, because the foot of the closest pair can widen an
// extent. Calling this and then drawMaps measures everything twice.
PictureLayout layoutFor(const std::vector<MapInput>& inputs, double width) {
  return layoutOf(contentsOf(inputs), width);
}

// Measures first, then lays out, then writes: the root element already needs the picture's final
// size.
std::string drawMaps(const std::vector<MapInput>& inputs, double width) {
  const std::vector<PanelContent> contents = contentsOf(inputs);
  const PictureLayout layout = layoutOf(contents, width);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // The writer appends to out, so out has to be declared before it and is complete only after the
  // last close.
  SvgWriter svg(out);
  svg.open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                   {"version", "1.1"},
                   {"width", svgNumber(layout.width)},
                   {"height", svgNumber(layout.height)},
                   {"viewBox", joined({"0 0 ", svgNumber(layout.width), " ", svgNumber(layout.height)})},
                   {"font-family", "sans-serif"}});
  svg.textElement(
      "title", {},
      joined({"pondmap: ", std::to_string(inputs.size()), inputs.size() == 1 ? " map" : " maps"}));
  svg.open("defs");
  // The arrowhead is scaled by the line's width: 10 units become 4 widths, so 0.4 each. The
  // reference point 8 sits on the path's end and the tip at 10 goes 0.8 widths beyond it. The
  // orientation "auto" turns it along the line.
  svg.open("marker", {{"id", "arrow"},
                      {"viewBox", "0 0 10 10"},
                      {"refX", "8"},
                      {"refY", "5"},
                      {"markerWidth", "4"},
                      {"markerHeight", "4"},
                      {"orient", "auto"}});
  svg.element("path", {{"d", "M0 0L10 5L0 10z"}, {"fill", kPathColour}});
  svg.close();
  svg.close();
  // The background is written before the panels, as it would cover them otherwise.
  svg.element("rect", {{"width", svgNumber(layout.width)},
                       {"height", svgNumber(layout.height)},
                       {"fill", kBackgroundColour}});
  // The index numbers the panel from 0, in its title as well as in its ids, and picks the layout's
  // panel that belongs to the content.
  for (size_t i = 0; i < contents.size(); ++i) {
    PanelDrawer(svg, layout.panels[i], contents[i], i).draw();
  }
  svg.close();
  return out;
}
