/*
 * Writes a whole picture into one string through a single SvgWriter: the root element, shared
 * definitions, background, heading, panels and, where the panels share a scale, its legend. Sizes
 * and positions come from the layout, and elements written later paint over earlier ones.
 */
#include "draw/render/picture_drawing.h"

#include <cmath>

#include "draw/draw_style.h"
#include "draw/render/mark_render.h"
#include "draw/render/panel_drawing.h"
#include "draw/render/panel_frame.h"
#include "lib/formats/svg_writer.h"

namespace pondmap::draw {

namespace {

void drawHeading(SvgWriter& svg, const TextLines& heading) {
  for (size_t i = 0; i < heading.lines.size(); ++i) {
    svg.openInline("text", {{"class", "heading"},
                            {"x", svgNumber(kPanelPadding)},
                            {"y", svgNumber(heading.baseline(kPanelPadding, i))},
                            {"font-size", svgNumber(heading.fontSize)},
                            {"font-weight", "bold"}});
    svg.characters(heading.lines[i]);
    svg.close();
  }
}

void drawPanels(SvgWriter& svg, const Picture& picture) {
  // One index picks the content, view and plot, so `plots` needs an entry for every one of
  // `contents`.
  for (size_t i = 0; i < picture.contents.size(); ++i)
    drawPanel(svg, panelViewOf(picture, i), picture.plots[i]);
}

}  // namespace

std::string renderPicture(const Picture& picture) {
  const PanelGrid& layout = picture.layout;
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  SvgWriter svg(out);
  svg.open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                   {"version", "1.1"},
                   {"width", svgNumber(layout.width)},
                   {"height", svgNumber(layout.height)},
                   {"viewBox", joined({"0 0 ", svgNumber(layout.width), " ", svgNumber(layout.height)})},
                   {"font-family", "sans-serif"}});
  // Ahead of all other content, since picturePage names its page after the first title element it
  // finds.
  svg.textElement("title", {}, picture.title);
  svg.open("defs");
  defineArrowhead(svg);
  // Under the same condition as the legend below, whose bar refers to this id; defined once even
  // when the scale is drawn twice.
  if (sharedLegend(picture)) defineGradient(svg, picture.shared.gradientId);
  svg.close();
  svg.element("rect", {{"width", svgNumber(layout.width)},
                       {"height", svgNumber(layout.height)},
                       {"fill", kBackgroundColour}});
  drawHeading(svg, picture.heading);
  drawPanels(svg, picture);
  if (sharedLegend(picture)) {
    drawScale(svg, picture.shared, picture.caption, {kPanelPadding, layout.footerTop + kPanelPadding},
              layout.width - 2 * kPanelPadding);
    // NaN means no second legend; otherwise the same scale is repeated at this height, in addition
    // to the one in the footer.
    if (!std::isnan(picture.legendAbove)) {
      drawScale(svg, picture.shared, picture.caption, {kPanelPadding, picture.legendAbove + kPanelPadding},
                layout.width - 2 * kPanelPadding);
    }
  }
  // Closes the root element, so `out` is a complete document only after this.
  svg.close();
  return out;
}

}  // namespace pondmap::draw
