// The subcommands and options of pondmap as CLI11 declares them, each
// option bound to a plain value, and nothing else: readCommandLine turns
// the values into what the subcommands take.
#ifndef PONDMAP_OPTION_DECLARATIONS_H_
#define PONDMAP_OPTION_DECLARATIONS_H_

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

// Every option's value as the command line gives it.
struct RawOptions {
  std::vector<std::string> files;
  std::optional<std::string> namesFile;
  bool keepGoing = false;
  std::optional<bool> progress;
  std::string closestFormat = "text";
  std::string pairsFormat = "csv";
  std::string exportFormat = "geojson";
  std::string columns;
  std::optional<double> maxDistance;
  std::string by = "h";
  size_t top = 0;
  unsigned threads = 1;
  std::string outputFile = "-";
  int pictureWidth = 960;
  int columnsAsked = 0;  // draw --columns; 0: chosen
  std::string scale;     // draw --scale; empty: by the number of maps
  bool vertices = false;
  std::string checkFormat = "text";
  bool noSource = false;
  std::string colour = "auto";
  std::vector<std::string> warningFlags;  // -W values: no-NAME, error, error=NAME
  bool listWarnings = false;
  bool inPlace = false;
  bool checkOnly = false;
  bool quiet = false;
};

// Each declares one subcommand of `app`, its options bound to `options`.
using DeclareSubcommand = CLI::App* (*)(CLI::App& app, RawOptions& options);

CLI::App* declareClosest(CLI::App& app, RawOptions& options);
CLI::App* declarePairs(CLI::App& app, RawOptions& options);
CLI::App* declareCheck(CLI::App& app, RawOptions& options);
CLI::App* declareDraw(CLI::App& app, RawOptions& options);
CLI::App* declareExport(CLI::App& app, RawOptions& options);
CLI::App* declareFmt(CLI::App& app, RawOptions& options);

#endif  // PONDMAP_OPTION_DECLARATIONS_H_
