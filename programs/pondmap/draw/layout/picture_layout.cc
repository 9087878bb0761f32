#include "draw/layout/picture_layout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "lib/numbertext.h"

namespace pondmap::draw {

bool sharedLegend(const Picture& picture) {
  return picture.legend && picture.scaleKind == ScaleKind::kShared;
}

namespace {

constexpr double kHeadingFontSize = 18;  // bold

std::vector<PlanePoint> extraPointsOf(const PanelContent& content) {
  if (!content.hasFoot) return {};
  return {{content.foot.x, content.foot.y}};
}

// A picture taller than this (two screens) has its shared legend above the
// panels as well as below, where the first panels are looked at.
constexpr double kTallPicture = 2 * 1080;

// Room for `band` above everything the layout placed.
void makeRoomAbove(PanelGrid& layout, double band) {
  for (Panel& panel : layout.panels) {
    panel.top += band;
    panel.plotTop += band;
  }
  layout.footerTop += band;
  layout.height += band;
}

// Whether each panel shows its own colour scale.
bool ownLegends(const Picture& picture) { return picture.legend && picture.scaleKind == ScaleKind::kPanel; }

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

// Each panel's texts at its final width, its colour scale and its id.
std::vector<PictureView> panelViewsOf(const Picture& picture) {
  std::vector<PictureView> views;
  views.reserve(picture.contents.size());
  for (size_t i = 0; i < picture.contents.size(); ++i) {
    const PanelContent& content = picture.contents[i];
    // Ids by the map's index, as its title has it.
    std::string index = std::to_string(content.input->index);
    const ColourScale own{content.lowest, content.highest, joined({"scale-", index}), content.logScale,
                          content.lowestPositive};
    views.push_back({textsOf(content, picture.layout.panels[i].width, ownLegends(picture)),
                     picture.scaleKind == ScaleKind::kShared ? picture.shared : own, std::move(index)});
  }
  return views;
}

// What the picture's title says where --title gives none.
std::string titleOf(const std::vector<MapInput>& inputs, const DrawRequest& request) {
  if (!request.title.empty()) return request.title;
  return joined({"pondmap: ", std::to_string(inputs.size()), inputs.size() == 1 ? " map" : " maps"});
}

}  // namespace

Picture layOutPicture(const std::vector<MapInput>& inputs, const DrawRequest& request) {
  Picture picture{
      .scaleKind = request.scale.value_or(inputs.size() > 1 ? ScaleKind::kShared : ScaleKind::kPanel),
      .lines = request.lines,
      .legend = request.legend,
      .legendAbove = NAN};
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
  picture.layout = panelGridOf(extents, layout);
  placeAbove(picture, request);
  picture.views = panelViewsOf(picture);
  for (size_t i = 0; i < picture.contents.size(); ++i)
    picture.plots.push_back(layOutPanel(panelViewOf(picture, i)));
  picture.title = titleOf(inputs, request);
  return picture;
}

PanelView panelViewOf(const Picture& picture, size_t i) {
  const PictureView& view = picture.views[i];
  return {picture.layout.panels[i], picture.contents[i], view.scale,   view.texts,
          picture.scaleKind,        view.index,          picture.lines};
}

}  // namespace pondmap::draw
