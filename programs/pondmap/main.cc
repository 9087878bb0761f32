// pondmap closest|pairs|check|draw [OPTIONS] MAP...
//
// The companion of ponddist, over the same reader and distance computation:
// where the smallest distance comes from, every pair as data, a check of
// what a map file really says, and a picture of the maps. Wiring only:
// options in, library calls, and failures turned into "pondmap: MESSAGE"
// with exit status 2.
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "check_command.h"
#include "closest_command.h"
#include "command_line.h"
#include "draw_command.h"
#include "fatal.h"
#include "map_inputs.h"
#include "output_file.h"
#include "pairs_command.h"
#include "progress.h"
#include "stop.h"
#include "text_output.h"

namespace {

void runDraw(const PondmapOptions& options, const std::vector<MapInput>& inputs, BufferedOutput& out) {
  if (options.pictureFile == "-") {
    out.text() = drawMaps(inputs, static_cast<double>(options.pictureWidth));
    out.flush();
    return;
  }
  // Made before the drawing, so that a file that cannot be written is said
  // before the work is done.
  OutputFile file(options.pictureFile);
  file.commit(drawMaps(inputs, static_cast<double>(options.pictureWidth)));
}

ClosestFormat closestFormatOf(const std::string& name) {
  if (name == "json") return ClosestFormat::kJson;
  if (name == "jsonl") return ClosestFormat::kJsonLines;
  return ClosestFormat::kText;
}

// The subcommands that read every map first, or map by map.
void runOnMaps(const PondmapOptions& options, MapInputs& maps, BufferedOutput& out) {
  const bool streaming = options.subcommand == Subcommand::kPairs ||
                         (options.subcommand == Subcommand::kClosest && options.closestFormat == "jsonl");
  Progress progress(options.progress, streaming, maps.amountGiven());
  if (options.subcommand == Subcommand::kClosest) {
    writeClosest(maps, closestFormatOf(options.closestFormat), options.keepGoing, progress, out);
    return;
  }
  const std::vector<MapInput> inputs = maps.readAll();
  if (options.subcommand == Subcommand::kPairs) {
    const PairsFormat format = options.pairsFormat == "jsonl" ? PairsFormat::kJsonLines : PairsFormat::kCsv;
    writePairs(inputs, format, options.threads, progress, out);
  } else {
    for (size_t i = 0; i < inputs.size(); ++i) progress.mapDone(0);
    progress.finish();
    runDraw(options, inputs, out);
  }
}

int runPondmap(const PondmapOptions& options) {
  BufferedOutput out;
  const std::vector<std::string> files = mapFilesOf(options.files, options.namesFile);
  if (options.subcommand == Subcommand::kCheck) return checkMaps(files, out);
  if (options.subcommand == Subcommand::kDraw) refuseMapAsOutput("-o", options.pictureFile, files);
  MapInputs maps(files, options.keepGoing);
  runOnMaps(options, maps, out);
  // With keep-going, a map passed over still makes the run a failure.
  return maps.amountSkipped() > 0 ? kFatalExitStatus : 0;
}

}  // namespace

int main(int argc, char** argv) {
  reserveStackForFatalStops();
  // The reader's fatal stops become exceptions, reported pondmap's way.
  throwOnFatalStop();
  try {
    const CommandLine commandLine = readCommandLine(argc, argv);
    if (commandLine.exitStatus) return *commandLine.exitStatus;
    return runPondmap(commandLine.options);
  } catch (const std::bad_alloc&) {
    stopPondmap("out of memory");
  } catch (const std::exception& error) {
    // Not expected; said plainly rather than left to std::terminate.
    stopPondmap(error.what());
  }
}
