/*
 * Counts finished maps and pairs and passes the totals to a report, at a limited rate. Both
 * counting calls end in show(), which decides from the clock whether this moment is reported or
 * skipped; a skipped one loses nothing, since the counts are running totals. The text functions
 * are separate from that state and work from their arguments alone.
 */
#include "common/progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace pondmap {

namespace {

constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

// "41.2 million" and the like: a rate as people read it.
std::string rateText(double rate) {
  // Largest first, as the first scale that fits wins: 41200000 passes over billion and gives "41.2
  // million".
  static constexpr struct {
    double size;
    const char* name;
  } kScales[] = {{1e9, " billion"}, {1e6, " million"}, {1e3, " thousand"}};
  char text[64];
  for (const auto& scale : kScales) {
    if (rate >= scale.size) {
      (void)std::snprintf(text, sizeof text, "%.1f%s", rate / scale.size, scale.name);
      return text;
    }
  }
  (void)std::snprintf(text, sizeof text, "%.0f", rate);
  return text;
}

// "about 40 s left", "about 3 min left", "about 2 h 5 min left": rounded as
// an estimate deserves.
std::string timeLeftText(double seconds) {
  // Rounded to whole seconds before the unit is chosen, so 59.6 becomes 60 and reads "about 1 min
  // left". 7500 s gives 125 minutes, hence "about 2 h 5 min left".
  const long long whole = std::llround(seconds);
  if (whole < 60) return "about " + std::to_string(std::max(whole, 1LL)) + " s left";
  const long long minutes = (whole + 30) / 60;
  if (minutes < 60) return "about " + std::to_string(minutes) + " min left";
  return "about " + std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min left";
}

}  // namespace

std::string progressText(size_t mapsDone, size_t amountMaps, size_t pairsDone, double seconds) {
  std::string text = "pondmap: " + std::to_string(mapsDone) + " of " + std::to_string(amountMaps) + " maps";
  if (amountMaps > 0) text += " (" + std::to_string(mapsDone * 100 / amountMaps) + "%)";
  text += ", " + rateText(static_cast<double>(pairsDone) / seconds) + " pairs a second";
  // From the maps done so far, once there is one to go by.
  if (mapsDone > 0 && mapsDone < amountMaps) {
    // Assumes the remaining maps take as long on average as those done: 41 of 900 in 10 s leaves
    // 10 * 859 / 41, some 210 s, shown as 4 min.
    text += ", " + timeLeftText(seconds * static_cast<double>(amountMaps - mapsDone) /
                                static_cast<double>(mapsDone));
  }
  return text;
}

Progress::Progress(Report& report, bool shown, size_t amountMaps, std::chrono::milliseconds quietStart)
    : report_(&report), quietStart_(quietStart), enabled_(shown), amountMaps_(amountMaps) {}

void Progress::pairsDone(size_t pairs) {
  pairsDone_ += pairs;
  show();
}

void Progress::mapDone(size_t pairs) {
  // Raised before pairsDone(), which may report at once and should then include this map.
  ++mapsDone_;
  pairsDone(pairs);
}

ProgressCount Progress::countNow() const {
  return {mapsDone_, amountMaps_, pairsDone_, std::chrono::duration<double>(Clock::now() - start_).count()};
}

void Progress::show() {
  if (!enabled_) return;
  const Clock::time_point now = Clock::now();
  // shownAt_ means something only once shown_ is set, so the first report waits for the quiet
  // start alone.
  if (now - start_ < quietStart_ || (shown_ && now - shownAt_ < kRedrawEvery)) return;
  report_->progress(countNow());
  shown_ = true;
  shownAt_ = now;
}

void Progress::finish() {
  if (!shown_) return;
  report_->progressEnded(countNow());
  // Clearing shown_ makes a second call return early, so the destructor does not repeat an end
  // already told.
  shown_ = false;
  enabled_ = false;
}

}  // namespace pondmap
