// What a subcommand of pondmap is to the command line: it declares its own
// options and formats, turns what they were given into its request, and
// runs it. The command line knows no subcommand's options; main.cc names
// each subcommand in its table and nothing more.
#ifndef PONDMAP_SUBCOMMAND_H_
#define PONDMAP_SUBCOMMAND_H_

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/report.h"
#include "common/text_output.h"

namespace pondmap::cli {

// What every subcommand that reads maps takes alike (common_options.h
// declares them).
struct MapOptions {
  std::vector<std::string> files;        // the maps and folders, in order; "-" is standard input
  std::optional<std::string> namesFile;  // --files0-from: the maps' names from this file
  bool keepGoing = false;                // -k: pass over a map that cannot be read
  std::optional<bool> progress;          // --progress, --no-progress
  std::string outputFile = "-";          // -o: "-" is standard output
};

class Subcommand {
 public:
  virtual ~Subcommand() = default;

  // Add the subcommand to `app`, its options bound to itself and `maps`.
  virtual CLI::App* declare(CLI::App& app, MapOptions& maps) = 0;

  // Once the command line is read, where this subcommand was given: what
  // no check of one option can see (the format -o's name chooses, options
  // that exclude each other's values), refused with CLI::ValidationError.
  virtual void settle(const CLI::App& /*command*/, const MapOptions& /*maps*/) {}

  // Add to `command`'s options the words completion offers that cost too
  // much to find at every run (GDAL's formats): called only where
  // completion is written.
  virtual void offerCompletionWords(CLI::App& /*command*/) {}

  // Whether it needs MAP or --files0-from, as it was asked.
  virtual bool needsMaps() const { return true; }

  // Whether it writes -o's file itself (export, through GDAL) rather than
  // through the output it is given.
  virtual bool writesOwnFiles() const { return false; }

  // The exit status when pondmap itself fails in this subcommand: a mistake
  // in the options, a write error, running out of memory. 2 as bad input
  // has it, unless the subcommand's own statuses need 2 for what it reports
  // of the maps (check: kCheckFailedStatus), so that CI can tell the two.
  virtual int failureStatus() const { return 2; }

  // Run over `files` (the maps given, folders expanded), writing to `out`,
  // and what it says besides to `report`; returns the exit status. A
  // failure is thrown (PondmapFailure).
  virtual int run(const MapOptions& maps, const std::vector<std::string>& files, BufferedOutput& out,
                  Report& report) = 0;
};

using MakeSubcommand = std::unique_ptr<Subcommand> (*)();

}  // namespace pondmap::cli

#endif  // PONDMAP_SUBCOMMAND_H_
