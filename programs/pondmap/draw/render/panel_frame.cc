/*
 * Writes what surrounds and underlies a panel's marks: titles, definitions, plot background, grid,
 * tick numbers and colour scale. The functions share no state but the view they are given, so the
 * caller sets the stacking by the order of its calls. Grid and tick numbers match because both
 * take their step from tickStepOf. Positions follow the bands that bandsOf measured for the same
 * texts, and ids tie the definitions to their users: clipId for the plot's clip, gradientId for
 * the scale's bar.
 */
#include "draw/render/panel_frame.h"

#include <algorithm>
#include <cmath>

#include "draw/draw_style.h"
#include "draw/layout/text_metrics.h"
#include "lib/numbertext.h"

namespace pondmap::draw {

namespace {

// Rounds to the nearest whole number, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
std::string tickText(double value) { return std::to_string(std::lround(value)); }

// The step between ticks: the usual one, or a larger one where the labels
// of that one would touch.
double tickStepOf(const Panel& panel) {
  const Extent& extent = panel.extent;
  // The loop ends only by the return below, so nextTickStep has to keep growing the step until the
  // labels fit.
  for (double step = tickStep(extent.maxX - extent.minX);; step = nextTickStep(step)) {
    // One step serves both axes, so the widest label of either one counts.
    double widest = 0;
    for (const double value : ticksOf(extent.minX, extent.maxX, step))
      widest = std::max(widest, textWidth(tickText(value), kTickFontSize));
    for (const double value : ticksOf(extent.minY, extent.maxY, step))
      widest = std::max(widest, textWidth(tickText(value), kTickFontSize));
    const double gap = step * panel.scale();
    // The gap must hold a label's width along the x axis and a line's height along the y axis.
    // With a widest label of 30 and a scale of 2 units, a step of 10 leaves 20, short of the 36
    // needed, while a step of 20 leaves 40 and passes the first test.
    if (gap >= widest + 6 && gap >= kTickFontSize * kLineSpacing + 2) return step;
  }
}

void drawLines(SvgWriter& svg, const TextLines& lines, double left, double top) {
  // Each line is a text element of its own, placed by its baseline, as plain SVG text does not
  // wrap. A block without lines writes nothing.
  for (size_t i = 0; i < lines.lines.size(); ++i) {
    svg.openInline("text", {{"x", svgNumber(left)},
                            {"y", svgNumber(lines.baseline(top, i))},
                            {"font-size", svgNumber(lines.fontSize)}});
    svg.characters(lines.lines[i]);
    svg.close();
  }
}

}  // namespace

// The one source of this id: the definition and the groups that refer to it both call here, so
// they cannot drift apart.
std::string clipId(const PanelView& view) { return joined({"clip-", view.index}); }

void drawTitles(SvgWriter& svg, const PanelView& view) {
  const Panel& panel = view.panel;
  svg.element("rect", {{"class", "panel"},
                       {"x", svgNumber(panel.left)},
                       {"y", svgNumber(panel.top)},
                       {"width", svgNumber(panel.width)},
                       {"height", svgNumber(panel.height)},
                       {"fill", "none"}});
  const double x = panel.left + kPanelPadding;
  // `top` moves down by the same steps that bandsOf adds up for the header: padding, title line,
  // subtitle, explanation. A change to one alone would leave a gap or run the texts into the plot.
  double top = panel.top + kPanelPadding;
  svg.openInline("text", {{"x", svgNumber(x)},
                          {"y", svgNumber(top + kTitleFontSize * kTextAscent)},
                          {"font-size", svgNumber(kTitleFontSize)},
                          {"font-weight", "bold"}});
  svg.characters(view.texts.title);
  // The title element sits inside the text, so the full name shows as the tooltip of the shortened
  // one.
  if (!view.texts.fullName.empty()) svg.textElement("title", {}, view.texts.fullName);
  svg.close();
  top += kTitleFontSize * kLineSpacing;
  drawLines(svg, view.texts.subtitle, x, top);
  drawLines(svg, view.texts.why, x, top + view.texts.subtitle.height());
}

void drawDefinitions(SvgWriter& svg, const PanelView& view) {
  const Panel& panel = view.panel;
  svg.open("defs");
  svg.open("clipPath", {{"id", clipId(view)}});
  svg.element("rect", {{"x", svgNumber(panel.plotLeft)},
                       {"y", svgNumber(panel.plotTop)},
                       {"width", svgNumber(panel.plotSize)},
                       {"height", svgNumber(panel.plotSize)}});
  svg.close();
  // Only a panel with its own legend needs a gradient; without one, drawLegend writes no bar that
  // would refer to it.
  if (!view.texts.legend.lines.empty()) defineGradient(svg, view.scale.gradientId);
  svg.close();
}

void defineGradient(SvgWriter& svg, const std::string& id) {
  svg.open("linearGradient", {{"id", id}});
  for (size_t i = 0; i < kViridis.size(); ++i) {
    // Spreads the colours evenly from 0 to 1: five of them would stand at 0, 0.25, 0.5, 0.75 and
    // 1. The table needs at least two, or this divides by zero.
    const double offset = static_cast<double>(i) / static_cast<double>(kViridis.size() - 1);
    svg.element("stop", {{"offset", svgNumber(offset)}, {"stop-color", hexColour(kViridis[i])}});
  }
  svg.close();
}

void drawPlotArea(SvgWriter& svg, const PanelView& view) {
  const Panel& panel = view.panel;
  // The plot's fill must come before the grid and marks, which it would otherwise cover.
  svg.element("rect", {{"x", svgNumber(panel.plotLeft)},
                       {"y", svgNumber(panel.plotTop)},
                       {"width", svgNumber(panel.plotSize)},
                       {"height", svgNumber(panel.plotSize)},
                       {"fill", kPlotColour},
                       {"stroke", kPlotBorderColour}});
}

void drawGrid(SvgWriter& svg, const PanelView& view) {
  const Extent& extent = view.panel.extent;
  const double step = tickStepOf(view.panel);
  // All grid lines go into one path. A vertical from (50, 10) to (50, 210) adds "M50 10V210": V
  // changes only y, as H below changes only x, and each M starts a new line without joining it to
  // the last.
  std::string d;
  for (const double value : ticksOf(extent.minX, extent.maxX, step)) {
    const PlanePoint top = view.at(value, extent.maxY), bottom = view.at(value, extent.minY);
    d += joined({"M", svgNumber(top.x), " ", svgNumber(top.y), "V", svgNumber(bottom.y)});
  }
  for (const double value : ticksOf(extent.minY, extent.maxY, step)) {
    const PlanePoint left = view.at(extent.minX, value), right = view.at(extent.maxX, value);
    d += joined({"M", svgNumber(left.x), " ", svgNumber(left.y), "H", svgNumber(right.x)});
  }
  svg.element("path", {{"d", d}, {"stroke", kGridColour}, {"stroke-width", "1"}, {"fill", "none"}});
}

void drawTicks(SvgWriter& svg, const PanelView& view) {
  const Panel& panel = view.panel;
  const Extent& extent = panel.extent;
  const double step = tickStepOf(panel);
  const double bottom = panel.plotTop + panel.plotSize;
  const auto label = [&](double x, double y, const char* anchor, double value) {
    svg.textElement("text",
                    {{"x", svgNumber(x)},
                     {"y", svgNumber(y)},
                     {"font-size", svgNumber(kTickFontSize)},
                     {"text-anchor", anchor},
                     {"fill", kAxisTextColour}},
                    tickText(value));
  };
  for (const double value : ticksOf(extent.minX, extent.maxX, step)) {
    // The number hangs 6 below the plot's edge; the ascent takes its y from the top of the text
    // down to the baseline. The anchor "middle" centres it on its grid line.
    label(view.at(value, extent.minY).x, bottom + 6 + kTickFontSize * kTextAscent, "middle", value);
  }
  // Each centred on its grid line.
  const double centring = (kTextAscent - kTextDescent) / 2 * kTickFontSize;
  // The baseline goes below the grid line by half of what the ascent exceeds the descent. With an
  // ascent of 0.8, a descent of 0.2 and a size of 10 that is 3, and the text then reaches 5 above
  // the line and 5 below.
  for (const double value : ticksOf(extent.minY, extent.maxY, step)) {
    // The anchor "end" aligns the numbers on the right, 4 short of the plot, whatever their width.
    label(panel.plotLeft - 4, view.at(extent.minX, value).y + centring, "end", value);
  }
}

void drawLegend(SvgWriter& svg, const PanelView& view) {
  if (view.texts.legend.lines.empty()) return;
  const Panel& panel = view.panel;
  const double left = panel.left + kPanelPadding;
  // Starts below the tick band, the part of the footer that bandsOf sets aside first.
  drawScale(svg, view.scale, view.texts.legend, {left, panel.plotTop + panel.plotSize + kTickBand},
            panel.width - 2 * kPanelPadding);
}

// Writes the caption and then one of three things: nothing more, a single swatch, or a bar with a
// number at each end. `topLeft` is the caption's upper left corner, and the scale follows below
// the caption's height.
void drawScale(SvgWriter& svg, const ColourScale& scale, const TextLines& caption, PlanePoint topLeft,
               double width) {
  drawLines(svg, caption, topLeft.x, topLeft.y);
  // A NaN lowest value means there is no range to show, and the caption stands alone. The test
  // must come before the comparison below, which is false for NaN and would lead on to a bar.
  if (std::isnan(scale.lowest)) return;
  const double top = topLeft.y + caption.height(),
               numbers = top + kScaleBar + 3 + kTickFontSize * kTextAscent;
  const std::string tickSize = svgNumber(kTickFontSize);
  // With one value there is no range for a gradient to span, so a square in that value's colour
  // stands for it, with the number beside it. This branch does not use the gradient.
  if (scale.lowest == scale.highest) {
    svg.element("rect", {{"x", svgNumber(topLeft.x)},
                         {"y", svgNumber(top)},
                         {"width", svgNumber(kScaleBar)},
                         {"height", svgNumber(kScaleBar)},
                         {"fill", scale.colourOf(scale.lowest)}});
    svg.textElement("text",
                    {{"x", svgNumber(topLeft.x + kScaleBar + 4)},
                     {"y", svgNumber(top + kScaleBar)},
                     {"font-size", tickSize}},
                    realText(scale.lowest));
    return;
  }
  // The bar takes the width it is given up to 300: 220 stays 220, while 480 becomes 300. The upper
  // number ends at the bar's right edge, so it follows the capped width, not `width`.
  const double barWidth = std::min(width, 300.0);
  // The fill works only if defineGradient has been called with this scale's gradientId in the same
  // picture.
  svg.element("rect", {{"x", svgNumber(topLeft.x)},
                       {"y", svgNumber(top)},
                       {"width", svgNumber(barWidth)},
                       {"height", svgNumber(kScaleBar)},
                       {"fill", joined({"url(#", scale.gradientId, ")"})}});
  svg.textElement("text", {{"x", svgNumber(topLeft.x)}, {"y", svgNumber(numbers)}, {"font-size", tickSize}},
                  realText(scale.lowest));
  svg.textElement("text",
                  {{"x", svgNumber(topLeft.x + barWidth)},
                   {"y", svgNumber(numbers)},
                   {"font-size", tickSize},
                   {"text-anchor", "end"}},
                  realText(scale.highest));
}

}  // namespace pondmap::draw
