// The texts around a panel's plot, fitted to the panel's width: the title
// (a long file name elided in the middle), the subtitle and the legend's
// caption broken into lines, and the heights they take, which the layout
// reserves above and below the plot.
#ifndef PONDMAP_PANEL_TEXTS_H_
#define PONDMAP_PANEL_TEXTS_H_

#include <string>
#include <vector>

#include "draw/layout/drawing_geometry.h"
#include "draw/layout/panel_content.h"
#include "draw/layout/text_metrics.h"

namespace pondmap::draw {

inline constexpr double kTitleFontSize = 14;  // bold
inline constexpr double kSubtitleFontSize = 12;
inline constexpr double kLabelFontSize = 11;
inline constexpr double kTickFontSize = 10;

// A block of lines of one size.
struct TextLines {
  std::vector<std::string> lines;
  double fontSize;

  double height() const;
  // The baseline of line `i` of the block whose top is `top`.
  double baseline(double top, size_t i) const;
};

struct PanelTexts {
  std::string title;     // "map N  NAME", NAME a tail of the file's name, elided to fit
  std::string fullName;  // the file's whole name, for the title's tooltip where NAME is less; else empty
  TextLines subtitle;    // the smallest distance and its pair, or why there is none
  TextLines why;         // for a NaN result, what made it
  TextLines legend;      // the caption of the panel's own colour scale, if it has one
};

// Whether a panel shows a colour scale of its own (else the picture's).
enum class ScaleKind { kShared, kPanel };

// The tail of each of `names` (paths, separated by "/") that tells it from
// the others: its base name, or where another name has the same base name,
// as many components more as set the two apart. Names given twice keep
// their whole names.
std::vector<std::string> distinctTails(const std::vector<std::string>& names);

// The texts of the panel of `content`, titled with its map's index (its
// place among the maps given, whatever was passed over).
// `ownLegend`: the panel shows its own colour scale.
PanelTexts textsOf(const PanelContent& content, double panelWidth, bool ownLegend);

// The height of the tick labels' band under a plot, and of a colour
// scale's bar with its numbers under it.
inline constexpr double kTickBand = 22;
inline constexpr double kScaleBar = 10;
inline constexpr double kScaleNumbers = 3 + kTickFontSize * kLineSpacing;

PanelBands bandsOf(const PanelTexts& texts);

// The caption of the picture's one colour scale, fitted to `width`; and
// the height of the band it takes under the panels.
TextLines sharedCaption(bool anyMeasured, bool logarithmic, double width);
double sharedLegendHeight(const TextLines& caption);

}  // namespace pondmap::draw

#endif  // PONDMAP_PANEL_TEXTS_H_
