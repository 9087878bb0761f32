#include "draw_command.h"

#include <algorithm>
#include <cmath>

#include "draw_style.h"
#include "panel_content.h"
#include "panel_drawing.h"
#include "panel_frame.h"
#include "svg_writer.h"

namespace {

std::vector<PlanePoint> extraPointsOf(const PanelContent& content) {
  if (!content.hasFoot) return {};
  return {{content.foot.x, content.foot.y}};
}

// Everything the drawing works out before it draws.
struct Picture {
  std::vector<PanelContent> contents;
  ScaleKind scaleKind;
  ColourScale shared;  // the one scale of every panel, when they share one
  TextLines caption;   // the shared scale's caption
  PictureLayout layout;
};

PanelBands bandsOfAll(double panelWidth, const Picture& picture) {
  PanelBands most{0, 0};
  for (size_t i = 0; i < picture.contents.size(); ++i) {
    const PanelBands bands =
        bandsOf(textsOf(picture.contents[i], panelWidth, picture.scaleKind), picture.scaleKind);
    most = {std::max(most.header, bands.header), std::max(most.footer, bands.footer)};
  }
  return most;
}

ColourScale sharedScaleOf(const std::vector<PanelContent>& contents) {
  ColourScale scale{NAN, NAN, "scale"};
  for (const PanelContent& content : contents) {
    if (std::isnan(content.lowest)) continue;
    scale.lowest = std::isnan(scale.lowest) ? content.lowest : std::min(scale.lowest, content.lowest);
    scale.highest = std::isnan(scale.highest) ? content.highest : std::max(scale.highest, content.highest);
  }
  return scale;
}

Picture pictureOf(const std::vector<MapInput>& inputs, const DrawRequest& request) {
  Picture picture{
      {}, request.scale.value_or(inputs.size() > 1 ? ScaleKind::kShared : ScaleKind::kPanel), {}, {}, {}};
  picture.contents.reserve(inputs.size());
  for (const MapInput& input : inputs) picture.contents.push_back(contentOf(input));
  picture.shared = sharedScaleOf(picture.contents);
  const bool shared = picture.scaleKind == ScaleKind::kShared;
  if (shared) picture.caption = sharedCaption(!std::isnan(picture.shared.lowest), request.width);
  std::vector<Extent> extents;
  extents.reserve(inputs.size());
  for (const PanelContent& content : picture.contents)
    extents.push_back(extentOf(content.input->map, extraPointsOf(content)));
  const LayoutRequest layout{request.width, request.columns, kNarrowestPanel,
                             [&picture](double panelWidth) { return bandsOfAll(panelWidth, picture); },
                             shared ? sharedLegendHeight(picture.caption) : 0};
  picture.layout = layoutPicture(extents, layout);
  return picture;
}

// The arrowhead that every path's line ends in.
void defineArrow(SvgWriter& svg) {
  svg.open("marker", {{"id", "arrow"},
                      {"viewBox", "0 0 10 10"},
                      {"refX", "8"},
                      {"refY", "5"},
                      {"markerWidth", "4"},
                      {"markerHeight", "4"},
                      {"orient", "auto"}});
  svg.element("path", {{"d", "M0 0L10 5L0 10z"}, {"fill", kPathColour}});
  svg.close();
}

void drawPanels(SvgWriter& svg, const Picture& picture) {
  for (size_t i = 0; i < picture.contents.size(); ++i) {
    const PanelContent& content = picture.contents[i];
    const Panel& panel = picture.layout.panels[i];
    // Ids by the map's index, as its title has it.
    const std::string index = std::to_string(content.input->index);
    const ColourScale own{content.lowest, content.highest, joined({"scale-", index})};
    const PanelTexts texts = textsOf(content, panel.width, picture.scaleKind);
    const bool shared = picture.scaleKind == ScaleKind::kShared;
    drawPanel({svg, panel, content, shared ? picture.shared : own, texts, picture.scaleKind, index});
  }
}

}  // namespace

PictureLayout layoutFor(const std::vector<MapInput>& inputs, const DrawRequest& request) {
  return pictureOf(inputs, request).layout;
}

std::string drawMaps(const std::vector<MapInput>& inputs, const DrawRequest& request) {
  const Picture picture = pictureOf(inputs, request);
  const PictureLayout& layout = picture.layout;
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
  svg.open("defs");
  defineArrow(svg);
  if (picture.scaleKind == ScaleKind::kShared) defineGradient(svg, picture.shared.gradientId);
  svg.close();
  svg.element("rect", {{"width", svgNumber(layout.width)},
                       {"height", svgNumber(layout.height)},
                       {"fill", kBackgroundColour}});
  drawPanels(svg, picture);
  if (picture.scaleKind == ScaleKind::kShared) {
    drawScale(svg, picture.shared, picture.caption, {kPanelPadding, layout.footerTop + kPanelPadding},
              layout.width - 2 * kPanelPadding);
  }
  svg.close();
  return out;
}
