// pondmap closest|pairs|check|draw|export [OPTIONS] MAP...
//
// The companion of ponddist, over the same reader and distance computation:
// where the smallest distance comes from, every pair as data, a check of
// what a map file really says, a picture of the maps, and the maps as
// geographic data. Wiring only:
// options in, library calls, and failures turned into "pondmap: MESSAGE"
// with exit status 2.
#include <exception>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "check_command.h"
#include "closest_command.h"
#include "command_line.h"
#include "draw_command.h"
#include "export_command.h"
#include "fatal.h"
#include "fmt_command.h"
#include "map_inputs.h"
#include "output_file.h"
#include "pairs_command.h"
#include "progress.h"
#include "stop.h"
#include "text_output.h"

namespace {

// The document of draw or export, to standard output or a file.
void writeDocument(const std::string& outputFile, const std::function<std::string()>& make,
                   BufferedOutput& out) {
  if (outputFile == "-") {
    out.write(make());
    return;
  }
  // Made before the document, so that a file that cannot be written is said
  // before the work is done.
  OutputFile file(outputFile);
  file.commit(make());
}

// The subcommands that read every map first, or map by map.
void runOnMaps(const PondmapOptions& options, MapInputs& maps, BufferedOutput& out) {
  const bool streaming =
      options.subcommand == Subcommand::kPairs ||
      (options.subcommand == Subcommand::kClosest && options.closest.format == ClosestFormat::kJsonLines);
  Progress progress(options.progress, streaming, maps.amountGiven());
  if (options.subcommand == Subcommand::kClosest) return writeClosest(maps, options.closest, progress, out);
  const std::vector<MapInput> inputs = maps.readAll();
  if (options.subcommand == Subcommand::kPairs) return writePairs(inputs, options.pairs, progress, out);
  for (size_t i = 0; i < inputs.size(); ++i) progress.mapDone(0);
  progress.finish();
  if (options.subcommand == Subcommand::kDraw) {
    writeDocument(
        options.outputFile, [&] { return drawMaps(inputs, options.draw); }, out);
  } else {
    writeDocument(
        options.outputFile, [&] { return exportMaps(inputs, options.exportFormat, options.exportVertices); },
        out);
  }
}

int runPondmap(const PondmapOptions& options) {
  BufferedOutput out;
  const std::vector<std::string> files = mapFilesOf(options.files, options.namesFile);
  if (options.subcommand == Subcommand::kFmt) return formatMaps(files, options.fmt, out);
  if (options.subcommand == Subcommand::kCheck) {
    if (options.listWarnings) return listWarnings(out), 0;
    return checkMaps(files, options.check, out);
  }
  if (options.subcommand == Subcommand::kDraw || options.subcommand == Subcommand::kExport) {
    refuseMapAsOutput("-o", options.outputFile, files);
  }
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
