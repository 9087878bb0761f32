/*
 * Sets up the maps and the progress line, hands both to a subcommand's work and turns the number
 * of maps skipped into an exit status. runMapByMap lets the work draw maps from MapInputs itself,
 * while runOnAllMaps calls it only after readAll has returned. In both, the status is taken last,
 * since the count of skipped maps can still grow while maps are being read.
 */
#include "cli/map_runs.h"

#include "lib/fatal.h"
#include "terminal/standard_error_report.h"

namespace pondmap::cli {

namespace {

Progress progressOf(const MapOptions& maps, bool streams, const MapInputs& inputs, Report& report) {
  // True only where output goes to standard output while maps are still being read; with -o
  // pairs.csv it is false.
  const bool shown = terminal::showsProgressLine(maps.progress, streams && maps.outputFile == "-");
  return Progress(report, shown, inputs.amountGiven());
}

int statusOf(const MapInputs& inputs) { return inputs.amountSkipped() > 0 ? kFatalExitStatus : 0; }

}  // namespace

int runMapByMap(const MapOptions& maps, const std::vector<std::string>& files, Writing writing,
                Report& report, const std::function<void(MapInputs&, Progress&)>& work) {
  MapInputs inputs(files, maps.keepGoing, report);
  Progress progress = progressOf(maps, writing == Writing::kAsMapsAreRead, inputs, report);
  work(inputs, progress);
  return statusOf(inputs);
}

int runOnAllMaps(const MapOptions& maps, const std::vector<std::string>& files, Writing writing,
                 Report& report, const std::function<void(const std::vector<MapInput>&, Progress&)>& work) {
  MapInputs inputs(files, maps.keepGoing, report);
  Progress progress = progressOf(maps, writing == Writing::kAsMapsAreRead, inputs, report);
  const std::vector<MapInput> read = inputs.readAll();
  // Reading is the work that progress shows for a whole picture or
  // document; a table counts its maps as it writes them.
  if (writing == Writing::kWhenDone) {
    for (size_t i = 0; i < read.size(); ++i) progress.mapDone(0);
    progress.finish();
  }
  work(read, progress);
  return statusOf(inputs);
}

}  // namespace pondmap::cli
