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

int runPondmap(const PondmapOptions& options) {
  BufferedOutput out;
  if (options.subcommand == Subcommand::kCheck) return checkMaps(options.files, out);
  if (options.subcommand == Subcommand::kDraw) refuseMapAsOutput("-o", options.pictureFile, options.files);
  const std::vector<MapInput> inputs = readAllMapInputs(options.files);
  switch (options.subcommand) {
    case Subcommand::kClosest:
      if (options.json) {
        writeClosestJson(inputs, out);
      } else {
        writeClosestText(inputs, out);
      }
      break;
    case Subcommand::kPairs:
      writePairs(inputs, options.pairsFormat == "jsonl" ? PairsFormat::kJsonLines : PairsFormat::kCsv, out);
      break;
    case Subcommand::kDraw:
      runDraw(options, inputs, out);
      break;
    case Subcommand::kCheck:
      break;  // done above, without reading the maps first
  }
  return 0;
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
