/*
 * Words a panel's title, subtitle, NaN explanation and legend caption, wraps them to the panel's
 * width, and turns the wrapped lines into the heights of the bands above and below the plot.
 * textsOf comes first, since bandsOf adds up the heights of the lines it wrapped, and both need
 * the same scale kind or the footer would not match the legend. A scale shared between maps takes
 * its caption and height from sharedCaption and sharedLegendHeight instead.
 */
#include "panel_texts.h"

#include <cmath>

#include "map_inputs.h"
#include "numbertext.h"
#include "text_metrics.h"

namespace {

// The subtitle in phrases, where it may break into lines, and for a NaN
// result the phrases that say why.
struct Subtitles {
  std::vector<std::string> subtitle, why;
};

// `found` is tested before the distance or the pair is read. Only a NaN result fills `why`;
// otherwise it has no lines and so takes no height in the header.
Subtitles subtitlesOf(const SmallestDistance& measured) {
  if (!measured.found) return {{"no pair:", "nothing measured"}, {}};
  if (std::isnan(measured.distance)) {
    return {{"smallest distance NaN"},
            {joined({"path ", std::to_string(measured.pair.path), " has length zero:"}),
             "its distances, and so the result, are NaN"}};
  }
  return {{joined({"smallest distance ", realText(measured.distance), ":"}),
           joined({"path ", std::to_string(measured.pair.path), ", pond ", std::to_string(measured.pair.pond),
                   ", vertex ", std::to_string(measured.pair.vertex)})},
          {}};
}

constexpr std::string_view kNoneMeasured = "no vertex measured against a path with a line";

}  // namespace

double TextLines::height() const { return static_cast<double>(lines.size()) * fontSize * kLineSpacing; }

double TextLines::baseline(double top, size_t i) const {
  return top + (static_cast<double>(i) * kLineSpacing + kTextAscent) * fontSize;
}

PanelTexts textsOf(const PanelContent& content, double panelWidth, ScaleKind scale) {
  const double room = panelWidth - 2 * kPanelPadding;
  const std::string head = joined({"map ", std::to_string(content.input->index), "  "});
  const std::string name = shownName(content.input->file);
  // The head's width comes off the room first, so only the file name is shortened and the map's
  // number stays whole.
  std::string shortName = elideMiddle(name, kTitleFontSize, room - textWidth(head, kTitleFontSize));
  // The full name is kept only where shortening changed it; drawTitles takes an empty one as no
  // tooltip to write.
  PanelTexts texts{head + shortName,
                   shortName == name ? std::string() : name,
                   {{}, kSubtitleFontSize},
                   {{}, kLabelFontSize},
                   {{}, kLabelFontSize}};
  const Subtitles subtitles = subtitlesOf(content.closest.measured);
  texts.subtitle.lines = wrapPhrases(subtitles.subtitle, kSubtitleFontSize, room);
  texts.why.lines = wrapPhrases(subtitles.why, kLabelFontSize, room);
  // With any other scale kind the legend keeps no lines, which drawDefinitions and drawLegend take
  // as a panel without a scale of its own.
  if (scale == ScaleKind::kPanel) {
    const bool measured = !std::isnan(content.lowest);
    texts.legend.lines = measured ? wrapPhrases({"each vertex's", "smallest distance"}, kLabelFontSize, room)
                                  : wrapPhrases({std::string(kNoneMeasured)}, kLabelFontSize, room);
  }
  return texts;
}

PanelBands bandsOf(const PanelTexts& texts, ScaleKind scale) {
  const double header = kPanelPadding + kTitleFontSize * kLineSpacing + texts.subtitle.height() +
                        texts.why.height() + kPanelPadding;
  double footer = kTickBand + kPanelPadding;
  if (scale == ScaleKind::kPanel) footer += texts.legend.height() + kScaleBar + kScaleNumbers;
  return {header, footer};
}

TextLines sharedCaption(bool anyMeasured, double width) {
  const std::vector<std::string> phrases =
      anyMeasured ? std::vector<std::string>{"each vertex's smallest distance,", "on one scale for every map"}
                  : std::vector<std::string>{std::string(kNoneMeasured)};
  return {wrapPhrases(phrases, kLabelFontSize, width - 2 * kPanelPadding), kLabelFontSize};
}

double sharedLegendHeight(const TextLines& caption) {
  return kPanelPadding + caption.height() + kScaleBar + kScaleNumbers + kPanelPadding;
}
