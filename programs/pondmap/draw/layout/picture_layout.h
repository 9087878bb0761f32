// The whole picture laid out before any of it is written: each map's
// content, the panels' places, the colour scales, every text (the heading,
// each panel's titles and legend at its final width, the shared legend's
// caption) and each panel's plot with its marks and labels.
// render/picture_drawing.h writes it as it stands.
#ifndef PONDMAP_PICTURE_LAYOUT_H_
#define PONDMAP_PICTURE_LAYOUT_H_

#include <optional>
#include <string>
#include <vector>

#include "common/map_inputs.h"
#include "draw/layout/drawing_geometry.h"
#include "draw/layout/panel_content.h"
#include "draw/layout/panel_layout.h"
#include "draw/layout/panel_texts.h"
#include "draw/layout/panel_view.h"

namespace pondmap::draw {

struct DrawRequest {
  double width = 960;              // of the picture, in pixels
  size_t columns = 0;              // 0: chosen for the panels' aspect
  std::optional<ScaleKind> scale;  // default: one shared scale for more than one map
  std::string title;               // the picture's heading; none where empty
  std::optional<bool> logScale;    // colour by the logarithm; default: where distances span over two decades
  bool lines = true;               // the dashed lines through the paths
  bool legend = true;              // the colour scale's legend, under the panels or in each
};

// What a panel shows besides its map: its texts, its colour scale (its own
// or the shared one) and its id, the map's index.
struct PictureView {
  PanelTexts texts{};
  ColourScale scale{};
  std::string index{};
};

struct Picture {
  std::vector<PanelContent> contents{};
  ScaleKind scaleKind{};
  ColourScale shared{};  // the one scale of every panel, when they share one
  TextLines caption{};   // the shared scale's caption
  TextLines heading{};   // --title, above the panels
  PanelGrid layout{};
  bool lines = true;                 // the dashed lines through the paths
  bool legend = true;                // the colour scale's legend
  double legendAbove{};              // where the shared scale's legend is repeated above the panels; NaN: not
  std::vector<PictureView> views{};  // a panel's each
  std::vector<PanelLayout> plots{};  // each panel's plot laid out: its inset, marks and labels
  std::string title{};               // the document's: --title, or how many maps
};

Picture layOutPicture(const std::vector<MapInput>& inputs, const DrawRequest& request);

// The view of the picture's panel `i`, which its plot is laid out from and
// drawn by.
PanelView panelViewOf(const Picture& picture, size_t i);

// Whether the one shared scale is shown under the panels.
bool sharedLegend(const Picture& picture);

}  // namespace pondmap::draw

#endif  // PONDMAP_PICTURE_LAYOUT_H_
