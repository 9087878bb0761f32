#include "draw/draw_command.h"

#include <algorithm>
#include <cmath>

#include "common/map_inputs.h"
#include "draw/draw_style.h"
#include "draw/render/mark_render.h"
#include "draw/layout/panel_content.h"
#include "draw/render/panel_drawing.h"
#include "draw/render/panel_frame.h"
#include "draw/layout/panel_texts.h"
#include "lib/formats/svg_writer.h"

namespace pondmap::draw {

namespace {

constexpr double kHeadingFontSize = 18;  // bold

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
  TextLines heading;   // --title, above the panels
  PictureLayout layout;
  bool lines;          // the dashed lines through the paths
  bool legend;         // the colour scale's legend
  double legendAbove;  // where the shared scale's legend is repeated above the panels; NaN: not
};

// A picture taller than this (two screens) has its shared legend above the
// panels as well as below, where the first panels are looked at.
constexpr double kTallPicture = 2 * 1080;

// Room for `band` above everything the layout placed.
void makeRoomAbove(PictureLayout& layout, double band) {
  for (Panel& panel : layout.panels) {
    panel.top += band;
    panel.plotTop += band;
  }
  layout.footerTop += band;
  layout.height += band;
}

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

// Whether each panel shows its own colour scale.
bool ownLegends(const Picture& picture) { return picture.legend && picture.scaleKind == ScaleKind::kPanel; }

// Whether the one shared scale is shown under the panels.
bool sharedLegend(const Picture& picture) {
  return picture.legend && picture.scaleKind == ScaleKind::kShared;
}

PanelBands bandsOfAll(double panelWidth, const Picture& picture) {
  PanelBands most{0, 0};
  for (size_t i = 0; i < picture.contents.size(); ++i) {
    const PanelBands bands = bandsOf(textsOf(picture.contents[i], panelWidth, ownLegends(picture)));
    most = {std::max(most.header, bands.header), std::max(most.footer, bands.footer)};
  }
  return most;
}

// Whether a scale of distances from `lowestPositive` (above 0) to `highest`
// is logarithmic: as asked, else where it spans more than two decades, so
// that the many short distances are not all one colour.
bool logarithmicFor(const DrawRequest& request, double lowestPositive, double highest) {
  if (std::isnan(lowestPositive) || !(highest > lowestPositive)) return false;
  return request.logScale.value_or(highest / lowestPositive > 100);
}

ColourScale sharedScaleOf(const std::vector<PanelContent>& contents, const DrawRequest& request) {
  ColourScale scale{NAN, NAN, "scale", false, NAN};
  for (const PanelContent& content : contents) {
    if (std::isnan(content.lowest)) continue;
    scale.lowest = std::isnan(scale.lowest) ? content.lowest : std::min(scale.lowest, content.lowest);
    scale.highest = std::isnan(scale.highest) ? content.highest : std::max(scale.highest, content.highest);
    if (content.lowestPositive < scale.floor || std::isnan(scale.floor)) scale.floor = content.lowestPositive;
  }
  scale.logarithmic = logarithmicFor(request, scale.floor, scale.highest);
  return scale;
}

// Each map's panel content, titled with what tells its file apart.
std::vector<PanelContent> contentsOf(const std::vector<MapInput>& inputs) {
  std::vector<PanelContent> contents;
  contents.reserve(inputs.size());
  for (const MapInput& input : inputs) contents.push_back(contentOf(input));
  std::vector<std::string> names;
  names.reserve(inputs.size());
  for (const MapInput& input : inputs) names.push_back(shownName(input.file));
  std::vector<std::string> tails = distinctTails(names);
  for (size_t i = 0; i < inputs.size(); ++i) contents[i].name = std::move(tails[i]);
  return contents;
}

// What goes above the panels: the heading, and on a tall picture the shared
// legend again.
void placeAbove(Picture& picture, const DrawRequest& request) {
  if (!request.title.empty()) {
    const double room = request.width - 2 * kPanelPadding;
    picture.heading = {
        breakWideLines(wrapPhrases({request.title}, kHeadingFontSize, room), kHeadingFontSize, room),
        kHeadingFontSize};
  }
  const double headingBand = picture.heading.lines.empty() ? 0 : kPanelPadding + picture.heading.height();
  if (sharedLegend(picture) && picture.layout.height + headingBand > kTallPicture) {
    picture.legendAbove = headingBand;
    makeRoomAbove(picture.layout, sharedLegendHeight(picture.caption));
  }
  makeRoomAbove(picture.layout, headingBand);
}

Picture pictureOf(const std::vector<MapInput>& inputs, const DrawRequest& request) {
  Picture picture{{},
                  request.scale.value_or(inputs.size() > 1 ? ScaleKind::kShared : ScaleKind::kPanel),
                  {},
                  {},
                  {},
                  {},
                  request.lines,
                  request.legend,
                  NAN};
  picture.contents = contentsOf(inputs);
  picture.shared = sharedScaleOf(picture.contents, request);
  for (PanelContent& content : picture.contents)
    content.logScale = logarithmicFor(request, content.lowestPositive, content.highest);
  const bool shared = picture.scaleKind == ScaleKind::kShared;
  if (shared)
    picture.caption =
        sharedCaption(!std::isnan(picture.shared.lowest), picture.shared.logarithmic, request.width);
  std::vector<Extent> extents;
  extents.reserve(inputs.size());
  for (const PanelContent& content : picture.contents)
    extents.push_back(extentOf(content.input->map, extraPointsOf(content)));
  const LayoutRequest layout{request.width, request.columns, kNarrowestPanel,
                             [&picture](double panelWidth) { return bandsOfAll(panelWidth, picture); },
                             sharedLegend(picture) ? sharedLegendHeight(picture.caption) : 0};
  picture.layout = layoutPicture(extents, layout);
  placeAbove(picture, request);
  return picture;
}

void drawPanels(SvgWriter& svg, const Picture& picture) {
  for (size_t i = 0; i < picture.contents.size(); ++i) {
    const PanelContent& content = picture.contents[i];
    const Panel& panel = picture.layout.panels[i];
    // Ids by the map's index, as its title has it.
    const std::string index = std::to_string(content.input->index);
    const ColourScale own{content.lowest, content.highest, joined({"scale-", index}), content.logScale,
                          content.lowestPositive};
    const PanelTexts texts = textsOf(content, panel.width, ownLegends(picture));
    const bool shared = picture.scaleKind == ScaleKind::kShared;
    drawPanel(
        svg, {panel, content, shared ? picture.shared : own, texts, picture.scaleKind, index, picture.lines});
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
  svg.textElement("title", {},
                  request.title.empty() ? joined({"pondmap: ", std::to_string(inputs.size()),
                                                  inputs.size() == 1 ? " map" : " maps"})
                                        : request.title);
  svg.open("defs");
  defineArrowhead(svg);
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
    if (!std::isnan(picture.legendAbove)) {
      drawScale(svg, picture.shared, picture.caption, {kPanelPadding, picture.legendAbove + kPanelPadding},
                layout.width - 2 * kPanelPadding);
    }
  }
  svg.close();
  return out;
}

}  // namespace pondmap::draw
