// How far a long run has come: maps done of maps given, pairs done and the
// time it has taken, told to the run's report only once the run has lasted
// a second, at most ten times a second, and its end once, so that short
// runs never show it. The command line draws it as a line on standard
// error ("pondmap: 41 of 900 maps (4%), ..."), erased at the end.
#ifndef PONDMAP_PROGRESS_H_
#define PONDMAP_PROGRESS_H_

#include <chrono>
#include <cstddef>
#include <string>

#include "common/report.h"

namespace pondmap {

// The line's text: "pondmap: 41 of 900 maps (4%), 41.2 million pairs a
// second, about 3 min left", the time left reckoned from the maps done in
// `seconds` (after the first map, and before the last).
std::string progressText(size_t mapsDone, size_t amountMaps, size_t pairsDone, double seconds);

class Progress {
 public:
  // Told to `report` where `shown` (the front end's choice: the command
  // line's --progress, or a terminal), of `amountMaps` maps, once the run
  // has lasted `quietStart` (a second, so that short runs never show it; a
  // caller's own callback may want it from the first map). `report` must
  // outlive it.
  Progress(Report& report, bool shown, size_t amountMaps,
           std::chrono::milliseconds quietStart = std::chrono::seconds(1));
  ~Progress() { finish(); }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // Count `pairs` more pairs done within the map at hand.
  void pairsDone(size_t pairs);
  // The map at hand is done, with `pairs` pairs not counted yet.
  void mapDone(size_t pairs);
  // The end, told once where anything was told; nothing after it.
  void finish();

 private:
  using Clock = std::chrono::steady_clock;
  void show();
  ProgressCount countNow() const;

  Report* report_;
  std::chrono::milliseconds quietStart_;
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
