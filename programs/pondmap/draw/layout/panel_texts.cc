/*
 * Turns a panel's measurements into lines of text fitted to a width, and those lines into the
 * heights reserved around its plot. textsOf breaks or elides everything to the panel's width less
 * its padding, and bandsOf adds up what came out, so bands hold only for the width their texts
 * were made for. distinctTails has to run over all the names beforehand, since its results become
 * the content.name that textsOf puts in a title. The caption of a shared scale goes the same way,
 * through sharedCaption and then sharedLegendHeight.
 */
#include "draw/layout/panel_texts.h"

#include <cmath>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "common/map_inputs.h"
#include "draw/layout/text_metrics.h"
#include "lib/numbertext.h"

namespace pondmap::draw {

namespace {

// The subtitle in phrases, where it may break into lines, and for a NaN
// result the phrases that say why.
struct Subtitles {
  std::vector<std::string> subtitle, why;
};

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

// The last `components` components of `name`, or the whole name where it
// has no more (or ends in "/", as no map file does).
std::string_view tailOf(std::string_view name, size_t components) {
  size_t at = name.size();
  for (size_t i = 0; i < components; ++i) {
    // Each step looks left of the "/" found before: "x/a.map" gives "a.map" for one component and
    // the whole name for two. A "/" at 0 must stop here, as at - 1 would wrap round and search the
    // whole name again.
    at = at == 0 ? std::string_view::npos : name.rfind('/', at - 1);
    if (at == std::string_view::npos) return name;
  }
  return at + 1 == name.size() ? name : name.substr(at + 1);
}

constexpr std::string_view kNoneMeasured = "no vertex measured against a path with a line";

}  // namespace

double TextLines::height() const { return static_cast<double>(lines.size()) * fontSize * kLineSpacing; }

double TextLines::baseline(double top, size_t i) const {
  return top + (static_cast<double>(i) * kLineSpacing + kTextAscent) * fontSize;
}

std::vector<std::string> distinctTails(const std::vector<std::string>& names) {
  std::vector<std::string> tails(names.size());
  std::vector<size_t> open(names.size());
  for (size_t i = 0; i < names.size(); ++i) open[i] = i;
  // A name is settled at the first length its tail is shared with no other
  // name; only the unsettled ones can share a longer tail.
  for (size_t components = 1; !open.empty(); ++components) {
    std::unordered_map<std::string_view, const std::string*> owner;  // null: shared by two names
    for (const size_t i : open) {
      const auto [found, added] = owner.try_emplace(tailOf(names[i], components), &names[i]);
      // Names are compared by value, so one given twice does not count as shared: "d/a.map" twice
      // settles on "a.map" for both.
      if (!added && found->second != nullptr && *found->second != names[i]) found->second = nullptr;
    }
    std::vector<size_t> still;
    for (const size_t i : open) {
      const std::string_view tail = tailOf(names[i], components);
      // A name used up whole cannot grow, so it settles even if shared, which also ends the loop.
      // Of "a.map" and "d/a.map", the first settles at one component and the second at two.
      if (owner[tail] != nullptr || tail.size() == names[i].size()) {
        tails[i] = tail;
      } else {
        still.push_back(i);
      }
    }
    open = std::move(still);
  }
  return tails;
}

PanelTexts textsOf(const PanelContent& content, double panelWidth, bool ownLegend) {
  const double room = panelWidth - 2 * kPanelPadding;
  const std::string head = joined({"map ", std::to_string(content.input->index), "  "});
  const std::string name = shownName(content.input->file);
  const std::string& tail = content.name.empty() ? name : content.name;
  // The head's width is taken off first, so only the name is shortened and the map's index stays
  // readable.
  std::string shortName = elideMiddle(tail, kTitleFontSize, room - textWidth(head, kTitleFontSize));
  PanelTexts texts{head + shortName,
                   shortName == name ? std::string() : name,
                   {{}, kSubtitleFontSize},
                   {{}, kLabelFontSize},
                   {{}, kLabelFontSize}};
  const Subtitles subtitles = subtitlesOf(content.closest.measured);
  texts.subtitle.lines = wrapPhrases(subtitles.subtitle, kSubtitleFontSize, room);
  texts.why.lines = wrapPhrases(subtitles.why, kLabelFontSize, room);
  if (ownLegend) {
    // A NaN lowest means no vertex was measured, and the legend then says so instead of naming the
    // scale.
    const bool measured = !std::isnan(content.lowest);
    std::vector<std::string> phrases = {"each vertex's", "smallest distance"};
    if (content.logScale) phrases.emplace_back("(logarithmic)");
    texts.legend.lines = measured ? wrapPhrases(phrases, kLabelFontSize, room)
                                  : wrapPhrases({std::string(kNoneMeasured)}, kLabelFontSize, room);
  }
  return texts;
}

PanelBands bandsOf(const PanelTexts& texts) {
  // An empty why has no lines and so adds no height.
  const double header = kPanelPadding + kTitleFontSize * kLineSpacing + texts.subtitle.height() +
                        texts.why.height() + kPanelPadding;
  double footer = kTickBand + kPanelPadding;
  // Legend lines exist only where textsOf was asked for an own legend; other panels reserve just
  // the tick band and padding.
  if (!texts.legend.lines.empty()) footer += texts.legend.height() + kScaleBar + kScaleNumbers;
  return {header, footer};
}

TextLines sharedCaption(bool anyMeasured, bool logarithmic, double width) {
  std::vector<std::string> phrases =
      anyMeasured ? std::vector<std::string>{"each vertex's smallest distance,", "on one scale for every map"}
                  : std::vector<std::string>{std::string(kNoneMeasured)};
  if (anyMeasured && logarithmic) phrases.emplace_back("(logarithmic)");
  return {wrapPhrases(phrases, kLabelFontSize, width - 2 * kPanelPadding), kLabelFontSize};
}

double sharedLegendHeight(const TextLines& caption) {
  // The height follows from the caption's line count, so the caption must already be wrapped to
  // its final width.
  return kPanelPadding + caption.height() + kScaleBar + kScaleNumbers + kPanelPadding;
}

}  // namespace pondmap::draw
