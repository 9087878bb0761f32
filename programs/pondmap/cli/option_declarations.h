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
  // Numbers first, then texts and lists, then flags: the fewest bytes of
  // padding between them.
  size_t top = 0;
  std::optional<double> cell;
  std::optional<double> maxDistance;
  std::vector<std::string> files;
  std::vector<std::string> warningFlags;  // -W values: no-NAME, error, error=NAME
  std::string closestFormat;              // the formats: empty where --format is not given
  std::string pairsFormat;
  std::string exportFormat;
  std::string checkFormat;
  std::string layers;  // export --layers
  std::string origin;  // "X,Y"
  std::string columns;
  std::string by = "h";
  std::string outputFile = "-";
  std::string scale;  // draw --scale; empty: by the number of maps
  std::string colour = "auto";
  std::optional<std::string> namesFile;
  std::optional<std::string> crs;
  std::vector<std::string> datasetOptions;  // export --dsco
  std::vector<std::string> layerOptions;    // export --lco
  unsigned threads = 1;
  int pictureWidth = 960;
  int columnsAsked = 0;      // draw --columns; 0: chosen
  std::string pictureTitle;  // draw --title
  std::string drawFormat;    // draw --format; empty: from -o's extension, else svg
  int pictureDpi = 96;       // draw --dpi, for PNG
  std::string colourScale;   // draw --color-scale; empty: by the distances' span
  bool noLines = false;      // draw --no-lines
  bool keepGoing = false;
  bool noHeader = false;
  bool vertices = false;
  bool overwrite = false;  // export --overwrite
  bool update = false;     // export --update
  bool noSource = false;
  bool listWarnings = false;
  std::string explain;  // check --explain NAME
  bool fix = false;     // check --fix
  bool diff = false;    // check --diff
  bool inPlace = false;
  bool checkOnly = false;
  bool quiet = false;
  std::optional<bool> progress;
};

// The maps a subcommand reads, and with `many` what a long run over many
// maps wants: keep-going and a progress line.
void addMapInputs(CLI::App* command, RawOptions& options, bool many);

// -o: where a subcommand writes `what`.
void addOutput(CLI::App* command, RawOptions& options, const std::string& what);

// Each declares one subcommand of `app`, its options bound to `options`.
using DeclareSubcommand = CLI::App* (*)(CLI::App& app, RawOptions& options);

CLI::App* declareClosest(CLI::App& app, RawOptions& options);
CLI::App* declarePairs(CLI::App& app, RawOptions& options);
CLI::App* declareCheck(CLI::App& app, RawOptions& options);
CLI::App* declareDraw(CLI::App& app, RawOptions& options);
CLI::App* declareExport(CLI::App& app, RawOptions& options);
CLI::App* declareFmt(CLI::App& app, RawOptions& options);
CLI::App* declareLsp(CLI::App& app, RawOptions& options);

#endif  // PONDMAP_OPTION_DECLARATIONS_H_
