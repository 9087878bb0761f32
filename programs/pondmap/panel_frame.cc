/*
 * Writes the SVG around a panel's map: titles, clip rectangle and gradient, plot background, grid,
 * tick labels and legend. Each function appends to canvas.svg at once, and SVG paints later
 * elements over earlier ones, so the caller's order decides what covers what: the filled plot area
 * has to come before the grid. Grid and tick labels work out the same step from the same extent,
 * and the legend's bar finds its gradient by the id that the definitions gave it.
 */
#include "panel_frame.h"

#include <cmath>

#include "draw_style.h"
#include "map_inputs.h"
#include "numbertext.h"

namespace {

// The subtitle, and for a NaN result the line that says why.
struct Subtitles {
  std::string subtitle;
  // Empty unless the distance is NaN; drawTitles then writes no third line.
  std::string why;
};

// The pair is read only after found is checked. NaN needs its own case, as it would otherwise be
// shown like an ordinary distance with no reason given.
Subtitles subtitlesOf(const SmallestDistance& measured) {
  if (!measured.found) return {"no pair: nothing measured", ""};
  if (std::isnan(measured.distance)) {
    return {"smallest distance NaN", joined({"path ", std::to_string(measured.pair.path),
                                             " has length zero: its distances, and so the result, are NaN"})};
  }
  return {joined({"smallest distance ", realText(measured.distance), ": path ",
                  std::to_string(measured.pair.path), ", pond ", std::to_string(measured.pair.pond),
                  ", vertex ", std::to_string(measured.pair.vertex)}),
          ""};
}

}  // namespace

// Ids are shared by a whole SVG document, so the panel's index keeps them apart: index 3 gives
// clip-3 and scale-3. Definition and use must both go through these two functions.
std::string clipId(const PanelCanvas& canvas) { return joined({"clip-", canvas.index}); }
std::string scaleId(const PanelCanvas& canvas) { return joined({"scale-", canvas.index}); }

void drawTitles(const PanelCanvas& canvas) {
  SvgWriter& svg = canvas.svg;
  const double x = canvas.panel.left + kSideMargin, top = canvas.panel.top;
  svg.textElement("text",
                  {{"x", svgNumber(x)},
                   {"y", svgNumber(top + 18)},
                   {"font-size", svgNumber(kTitleFontSize)},
                   {"font-weight", "bold"}},
                  joined({"map ", canvas.index, "  ", shownName(canvas.content.input->file)}));
  const Subtitles subtitles = subtitlesOf(canvas.content.closest.measured);
  // The reason stands below the subtitle though it is written first: y places a text, 36 for the
  // subtitle and 52 for the reason, both counted from the panel's top.
  if (!subtitles.why.empty()) {
    svg.textElement(
        "text", {{"x", svgNumber(x)}, {"y", svgNumber(top + 52)}, {"font-size", svgNumber(kLabelFontSize)}},
        subtitles.why);
  }
  svg.textElement(
      "text", {{"x", svgNumber(x)}, {"y", svgNumber(top + 36)}, {"font-size", svgNumber(kSubtitleFontSize)}},
      subtitles.subtitle);
}

void drawDefinitions(const PanelCanvas& canvas) {
  SvgWriter& svg = canvas.svg;
  const Panel& panel = canvas.panel;
  svg.open("defs");
  svg.open("clipPath", {{"id", clipId(canvas)}});
  svg.element("rect", {{"x", svgNumber(panel.plotLeft)},
                       {"y", svgNumber(panel.plotTop)},
                       {"width", svgNumber(panel.plotSize)},
                       {"height", svgNumber(panel.plotSize)}});
  svg.close();
  svg.open("linearGradient", {{"id", scaleId(canvas)}});
  for (size_t i = 0; i < kViridis.size(); ++i) {
    // Spreads the colours evenly from 0 to 1: five colours would stand at 0, 0.25, 0.5, 0.75 and
    // 1. Dividing by the size less one needs at least two colours.
    const double offset = static_cast<double>(i) / static_cast<double>(kViridis.size() - 1);
    svg.element("stop", {{"offset", svgNumber(offset)}, {"stop-color", hexColour(kViridis[i])}});
  }
  svg.close();
  svg.close();
}

void drawPlotArea(const PanelCanvas& canvas) {
  const Panel& panel = canvas.panel;
  canvas.svg.element("rect", {{"x", svgNumber(panel.plotLeft)},
                              {"y", svgNumber(panel.plotTop)},
                              {"width", svgNumber(panel.plotSize)},
                              {"height", svgNumber(panel.plotSize)},
                              {"fill", kPlotColour},
                              {"stroke", kPlotBorderColour}});
}

void drawGrid(const PanelCanvas& canvas) {
  const Extent& extent = canvas.panel.extent;
  // The width alone sets the step for both axes, so lines lie equally far apart in map units both
  // ways. drawTicks has to choose its step alike, or the labels would leave their lines.
  const double step = tickStep(extent.maxX - extent.minX);
  std::string d;
  for (const double value : ticksOf(extent.minX, extent.maxX, step)) {
    const PicturePoint top = canvas.at(value, extent.maxY), bottom = canvas.at(value, extent.minY);
    d += joined({"M", svgNumber(top.x), " ", svgNumber(top.y), "V", svgNumber(bottom.y)});
  }
  for (const double value : ticksOf(extent.minY, extent.maxY, step)) {
    const PicturePoint left = canvas.at(extent.minX, value), right = canvas.at(extent.maxX, value);
    d += joined({"M", svgNumber(left.x), " ", svgNumber(left.y), "H", svgNumber(right.x)});
  }
  canvas.svg.element("path", {{"d", d}, {"stroke", kGridColour}, {"stroke-width", "1"}, {"fill", "none"}});
}

void drawTicks(const PanelCanvas& canvas) {
  const Panel& panel = canvas.panel;
  const Extent& extent = panel.extent;
  const double step = tickStep(extent.maxX - extent.minX);
  const double bottom = panel.plotTop + panel.plotSize;
  const auto label = [&](double x, double y, const char* anchor, double value) {
    canvas.svg.textElement("text",
                           {{"x", svgNumber(x)},
                            {"y", svgNumber(y)},
                            {"font-size", svgNumber(kTickFontSize)},
                            {"text-anchor", anchor},
                            {"fill", kAxisTextColour}},
                           std::to_string(std::lround(value)));
  };
  for (const double value : ticksOf(extent.minX, extent.maxX, step)) {
    label(canvas.at(value, extent.minY).x, bottom + 14, "middle", value);
  }
  // Right-aligned 4 units left of the plot; the 3 added to y lowers the baseline so that the
  // digits stand about level with their grid line.
  for (const double value : ticksOf(extent.minY, extent.maxY, step)) {
    label(panel.plotLeft - 4, canvas.at(extent.minX, value).y + 3, "end", value);
  }
}

void drawLegend(const PanelCanvas& canvas) {
  SvgWriter& svg = canvas.svg;
  const PanelContent& content = canvas.content;
  const double top = canvas.panel.plotTop + canvas.panel.plotSize + 26;
  const double width = canvas.panel.plotSize / 2;
  const double left = canvas.panel.plotLeft;
  const std::string labelSize = svgNumber(kLabelFontSize), tickSize = svgNumber(kTickFontSize);
  // A NaN lowest means there is no range to label, so a sentence takes the place of the bar.
  if (std::isnan(content.lowest)) {
    svg.textElement("text", {{"x", svgNumber(left)}, {"y", svgNumber(top + 10)}, {"font-size", labelSize}},
                    "no vertex measured against a path with a line");
    return;
  }
  // Without coordinates of its own the gradient runs left to right over the filled shape, so its
  // first colour meets the lowest distance and its last the highest.
  svg.element("rect", {{"x", svgNumber(left)},
                       {"y", svgNumber(top)},
                       {"width", svgNumber(width)},
                       {"height", "10"},
                       {"fill", joined({"url(#", scaleId(canvas), ")"})}});
  svg.textElement("text", {{"x", svgNumber(left)}, {"y", svgNumber(top + 24)}, {"font-size", tickSize}},
                  realText(content.lowest));
  svg.textElement("text",
                  {{"x", svgNumber(left + width)},
                   {"y", svgNumber(top + 24)},
                   {"font-size", tickSize},
                   {"text-anchor", "end"}},
                  realText(content.highest));
  svg.textElement("text",
                  {{"x", svgNumber(left + width + 10)}, {"y", svgNumber(top + 9)}, {"font-size", labelSize}},
                  "each vertex's smallest distance");
}
