// How a subcommand takes its maps: one by one as they are read, or every
// map read before anything is written, so that a map that ends the run
// leaves no output behind. Either way with the progress line, and with
// keep-going a map passed over still makes the run a failure.
#ifndef PONDMAP_MAP_RUNS_H_
#define PONDMAP_MAP_RUNS_H_

#include <functional>
#include <string>
#include <vector>

#include "cli/subcommand.h"
#include "common/map_inputs.h"
#include "common/progress.h"

namespace pondmap::cli {

// When the subcommand writes its output: once the work is done, or as the
// maps are read (a progress line then counts what is written, and keeps
// off a terminal that shows it).
enum class Writing { kWhenDone, kAsMapsAreRead };

// Each returns the exit status. A map passed over with keep-going is said
// to `report`.
int runMapByMap(const MapOptions& maps, const std::vector<std::string>& files, Writing writing,
                Report& report, const std::function<void(MapInputs&, Progress&)>& work);
int runOnAllMaps(const MapOptions& maps, const std::vector<std::string>& files, Writing writing,
                 Report& report, const std::function<void(const std::vector<MapInput>&, Progress&)>& work);

}  // namespace pondmap::cli

#endif  // PONDMAP_MAP_RUNS_H_
