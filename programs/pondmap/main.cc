// pondmap closest|pairs|check|draw|export|fmt [OPTIONS] MAP...
// pondmap lsp
//
// The companion of ponddist, over the same reader and distance computation:
// where the smallest distance comes from, every pair as data, a check of
// what a map file really says, a picture of the maps, the maps as
// geographic data, and a map in its canonical form. Wiring only: the table
// of subcommands (each declares its own options and runs itself), and
// failures turned into "pondmap: MESSAGE" with the subcommand's failure
// status (2, check's own for check).
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "check/check_options.h"
#include "cli/command_line.h"
#include "cli/subcommand.h"
#include "closest/closest_options.h"
#include "common/failure.h"
#include "common/map_inputs.h"
#include "common/output_target.h"
#include "common/text_output.h"
#include "draw/draw_options.h"
#include "export/export_options.h"
#include "fmt/fmt_options.h"
#include "lib/fatal.h"
#include "lsp/lsp_options.h"
#include "pairs/pairs_options.h"
#include "terminal/standard_error_report.h"
#include "terminal/stop.h"

namespace pondmap {
namespace {

using cli::MakeSubcommand;
using cli::Subcommand;

// In the order --help lists them.
constexpr MakeSubcommand kSubcommands[] = {closest::subcommand, pairs::subcommand,   check::subcommand,
                                           draw::subcommand,    export_::subcommand, fmt::subcommand,
                                           lsp::subcommand};

// Run `subcommand`, its output going to -o's file (opened first, so that a
// file that cannot be written is said before the work is done) or standard
// output; returns the exit status.
int run(Subcommand& subcommand, const cli::MapOptions& maps) {
  const std::vector<std::string> files = mapFilesOf(maps.files, maps.namesFile);
  if (maps.outputFile != "-") refuseMapAsOutput("-o", maps.outputFile, files);
  BufferedOutput out;
  if (!subcommand.writesOwnFiles()) out.sendTo(maps.outputFile);
  terminal::StandardErrorReport report;
  const int status = subcommand.run(maps, files, out, report);
  out.finish();
  return status;
}

}  // namespace
}  // namespace pondmap

int main(int argc, char** argv) {
  reserveStackForFatalStops();
  // This program owns its process: a signal that ends a run removes the
  // file it was writing, and a file size limit is a write error to report.
  pondmap::setTemporaryFileGuard(&pondmap::terminal::signalHandlingGuard());
  pondmap::terminal::ignoreFileSizeSignal();
  int failureStatus = kFatalExitStatus;
  try {
    std::vector<std::unique_ptr<pondmap::cli::Subcommand>> subcommands;
    for (const pondmap::cli::MakeSubcommand make : pondmap::kSubcommands) subcommands.push_back(make());
    const pondmap::cli::CommandLine commandLine = pondmap::cli::readCommandLine(argc, argv, subcommands);
    failureStatus = commandLine.failureStatus;
    if (commandLine.exitStatus) return *commandLine.exitStatus;
    return pondmap::run(*subcommands[commandLine.subcommand], commandLine.maps);
  } catch (const std::bad_alloc&) {
    pondmap::terminal::stopPondmap("out of memory", failureStatus);
  } catch (const pondmap::PondmapFailure& failure) {
    pondmap::terminal::stopPondmap(failure.what(), failureStatus);
  } catch (const FatalStopError& stop) {
    // A map's stop that no subcommand turned into its own failure: said at
    // the place pondmap gives.
    pondmap::terminal::stopPondmap(stop.placedText(), failureStatus);
  } catch (const std::exception& error) {
    // Not expected; said plainly rather than left to std::terminate.
    pondmap::terminal::stopPondmap(error.what(), failureStatus);
  }
}
