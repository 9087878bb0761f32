// A line on standard error that tells how far a long run has come: maps
// done of maps given, as a share too, pairs a second, and the time left. Shown only once the run has
// lasted a second, redrawn at most ten times a second, and erased at the
// end, so that short runs and the output itself never see it.
#ifndef PONDMAP_PROGRESS_H_
#define PONDMAP_PROGRESS_H_

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace pondmap {

// The line's text: "pondmap: 41 of 900 maps (4%), 41.2 million pairs a
// second, about 3 min left", the time left reckoned from the maps done in
// `seconds` (after the first map, and before the last).
std::string progressText(size_t mapsDone, size_t amountMaps, size_t pairsDone, double seconds);

class Progress {
 public:
  // `forced`: --progress (true) or --no-progress (false). Without either,
  // shown when standard error is a terminal, unless `streaming` (the
  // output goes to standard output as the run goes) and standard output is
  // a terminal too, where the line would break into the output.
  Progress(std::optional<bool> forced, bool streaming, size_t amountMaps);
  ~Progress() { finish(); }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // Count `pairs` more pairs done within the map at hand.
  void pairsDone(size_t pairs);
  // The map at hand is done, with `pairs` pairs not counted yet.
  void mapDone(size_t pairs);
  // Erase the line, for good.
  void finish();

 private:
  using Clock = std::chrono::steady_clock;
  void show();

  bool enabled_;
  size_t amountMaps_;
  size_t mapsDone_ = 0;
  size_t pairsDone_ = 0;
  Clock::time_point start_ = Clock::now();
  Clock::time_point shownAt_{};
  bool shown_ = false;
};

}  // namespace pondmap

#endif  // PONDMAP_PROGRESS_H_
