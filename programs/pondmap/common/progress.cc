#include "common/progress.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "common/stop.h"
#include "lib/output.h"

namespace pondmap {

namespace {

constexpr auto kQuietStart = std::chrono::seconds(1);
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

// "41.2 million" and the like: a rate as people read it.
std::string rateText(double rate) {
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

}  // namespace

Progress::Progress(std::optional<bool> forced, bool streaming, size_t amountMaps)
    : enabled_(forced ? *forced
                      : ::isatty(STDERR_FILENO) == 1 && !(streaming && ::isatty(STDOUT_FILENO) == 1)),
      amountMaps_(amountMaps) {}

void Progress::pairsDone(size_t pairs) {
  pairsDone_ += pairs;
  show();
}

void Progress::mapDone(size_t pairs) {
  ++mapsDone_;
  pairsDone(pairs);
}

void Progress::show() {
  if (!enabled_) return;
  const Clock::time_point now = Clock::now();
  if (now - start_ < kQuietStart || (shown_ && now - shownAt_ < kRedrawEvery)) return;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  const std::string line = "\r\x1b[Kpondmap: " + std::to_string(mapsDone_) + " of " +
                           std::to_string(amountMaps_) + " maps, " +
                           rateText(static_cast<double>(pairsDone_) / seconds) + " pairs a second";
  (void)writeAll(STDERR_FILENO, line);
  shown_ = true;
  shownAt_ = now;
  setProgressLineShown(true);
}

void Progress::finish() {
  if (!shown_) return;
  (void)writeAll(STDERR_FILENO, "\r\x1b[K");
  shown_ = false;
  enabled_ = false;
  setProgressLineShown(false);
}

}  // namespace pondmap
