/*
 * Draws all the maps into one SVG document. Each input is first turned into a PanelContent, the
 * layout is reckoned from the extents of all of them, and only then is anything written. layoutFor
 * stops after the layout, and drawMaps goes through the same helpers, so both arrive at the same
 * layout for the same inputs and width.
 */
#include "draw_command.h"

#include "draw_style.h"
#include "panel_content.h"
#include "panel_drawing.h"
#include "svg_writer.h"

namespace {

// The foot of the closest pair's perpendicular lies on the infinite line and may be far outside
// the map's own points, so the extent has to take it in.
std::vector<PicturePoint> extraPointsOf(const PanelContent& content) {
  if (!content.hasFoot) return {};
  return {{content.foot.x, content.foot.y}};
}

// Extents are passed on in the order of the contents, since drawMaps pairs panel i with content i.
PictureLayout layoutOf(const std::vector<PanelContent>& contents, double width) {
  std::vector<Extent> extents;
  extents.reserve(contents.size());
  for (const PanelContent& content : contents)
    extents.push_back(extentOf(content.input->map, extraPointsOf(content)));
  return layoutPicture(extents, width);
}

std::vector<PanelContent> contentsOf(const std::vector<MapInput>& inputs) {
  std::vector<PanelContent> contents;
  contents.reserve(inputs.size());
  for (const MapInput& input : inputs) contents.push_back(contentOf(input));
  return contents;
}

// The arrowhead that every path's line ends in.
void defineArrow(SvgWriter& svg) {
  svg.open("defs");
  // The head's 10 units are drawn 4 line widths wide, 0.4 each. With the reference point at 8 the
  // tip at 10 reaches 0.8 line widths past the path's end.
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
}

}  // namespace

PictureLayout layoutFor(const std::vector<MapInput>& inputs, double width) {
  return layoutOf(contentsOf(inputs), width);
}

std::string drawMaps(const std::vector<MapInput>& inputs, double width) {
  const std::vector<PanelContent> contents = contentsOf(inputs);
  const PictureLayout layout = layoutOf(contents, width);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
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
  defineArrow(svg);
  svg.element("rect", {{"width", svgNumber(layout.width)},
                       {"height", svgNumber(layout.height)},
                       {"fill", kBackgroundColour}});
  // The index goes along as the panel's number, starting from 0.
  for (size_t i = 0; i < contents.size(); ++i) drawPanel(svg, layout.panels[i], contents[i], i);
  svg.close();
  return out;
}
