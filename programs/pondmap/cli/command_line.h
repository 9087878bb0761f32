// pondmap's command line: every subcommand and option declared in one
// place, and read into plain values for main to act on.
#ifndef PONDMAP_COMMAND_LINE_H_
#define PONDMAP_COMMAND_LINE_H_

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "check_command.h"
#include "closest_command.h"
#include "draw_command.h"
#include "export_command.h"
#include "fmt_command.h"
#include "option_declarations.h"
#include "pairs_command.h"
#include "picture_render.h"

// What the command line asks for, with every option's default.
struct PondmapOptions {
  std::vector<std::string> files;                     // the maps and folders, in order; "-" is standard input
  std::optional<std::string> namesFile;               // --files0-from: the maps' names from this file
  bool keepGoing = false;                             // -k: pass over a map that cannot be read
  std::optional<bool> progress;                       // --progress, --no-progress
  ClosestRequest closest;                             // closest --format, --top, --by
  PairsRequest pairs;                                 // pairs --format, --columns, -j, --max-distance, --by
  CheckRequest check;                                 // check --format, --no-source, --color, -W
  bool listWarnings = false;                          // check --list-warnings
  std::string explain;                                // check --explain NAME
  FmtRequest fmt;                                     // fmt -i, --check, --quiet
  std::string outputFile = "-";                       // -o: "-" is standard output
  DrawRequest draw;                                   // draw --width, --columns, --scale, --title
  PictureFormat pictureFormat = PictureFormat::kSvg;  // draw --format
  double dpi = 96;                                    // draw --dpi
  ExportRequest exported;  // export --format, --layers, --crs, --origin, --cell, -o
};

// The options, or the exit status to end with at once: 0 after --help or
// --version (written to standard output), 2 after a mistake (said on
// standard error, "pondmap: ..." and a hint at --help).
struct CommandLine {
  std::optional<int> exitStatus;
  PondmapOptions options;
  size_t subcommand = 0;  // which of those declared was given
};

// Read the command line of the subcommands that `subcommands` declare, in
// that order (the order --help lists them in).
CommandLine readCommandLine(int argc, char** argv, std::span<const DeclareSubcommand> subcommands);

#endif  // PONDMAP_COMMAND_LINE_H_
