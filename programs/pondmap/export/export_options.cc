/*
 * Declares export's options, tests their text as the command line is parsed, and turns the values
 * into one ExportRequest. The steps depend on their order: declare binds the options to options_,
 * parsing fills it, settle builds request_ from it and from the shared options in `maps`, and run
 * hands request_ to exportMaps with the maps. The layer list and the origin stay text in options_:
 * their validators only test them, and exportRequestOf reads them again.
 */
#include "export/export_options.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/common_options.h"
#include "cli/map_runs.h"
#include "cli/option_checks.h"
#include "cli/process_folders.h"
#include "export/export_command.h"
#include "export/export_layers.h"
#include "export/placement_text.h"
#include "lib/quote.h"

namespace pondmap::export_ {

namespace {

using cli::MapOptions;

#ifdef PONDMAP_WITH_GDAL
// Ends the help of --format, after geojson and wkt. The macro changes only this wording here; the
// format's name is passed on in the request as it was typed.
constexpr std::string_view kGdalFormats =
    ", or through GDAL, by the driver's name, case aside: GPKG, SQLite, FlatGeobuf, \"ESRI Shapefile\", "
    "GeoJSONSeq, KML, GML, CSV";
#else
constexpr std::string_view kGdalFormats = " (this pondmap is built without GDAL, so these two only)";
#endif

// Repeats in prose the names nameOf gives and the choice defaultLayers(false) makes, so a change
// to either needs one here.
constexpr std::string_view kLayersHelp =
    "The layers, comma-separated: paths, ponds (the simple ones, as Polygons), pond_outlines (the others), "
    "vertices, closest, pairs (a table of every pair's columns), or all; paths,ponds,pond_outlines,closest "
    "by "
    "default";

// A list of export's layers, as --layers takes it.
CLI::Validator layerList() {
  // "all" is no Layer and has to be added by hand. The enumerators are listed by hand too, so a
  // new layer must be added to this loop to be among the words.
  std::vector<std::string> names{"all"};
  for (const Layer layer :
       {Layer::kPaths, Layer::kPonds, Layer::kPondOutlines, Layer::kVertices, Layer::kClosest, Layer::kPairs})
    names.emplace_back(nameOf(layer));
  return cli::withWords(CLI::Validator(
                            [](std::string& text) -> std::string {
                              std::string error;
                              // CLI11 takes an empty string as "valid" and any other as the
                              // message to show. The layers read here are dropped; only the error
                              // matters.
                              return layersNamed(text, error) ? "" : error;
                            },
                            "LIST"),
                        names, true);
}

// Every option's value as the command line gives it.
struct ExportOptions {
  std::string format;  // as --format gave it; empty where not given
  std::string layers;  // --layers; empty: the default layers
  std::string origin;  // "X,Y"
  // Unset means a cell of 1, which exportRequestOf fills in.
  std::optional<double> cell;
  std::optional<std::string> crs;
  std::vector<std::string> datasetOptions;  // --dsco
  std::vector<std::string> layerOptions;    // --lco
  bool vertices = false;
  bool overwrite = false;
  bool update = false;
};

// A size of a grid unit, as cellSizeOf reads it.
CLI::Validator cellSize() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // Tests the text without changing it; CLI11 then converts the same text to the double in
        // `cell`.
        return cellSizeOf(text) ? "" : ::quoted(text) + " is not a size (a number above 0, such as 2.5)";
      },
      "SIZE");
}

// Two finite numbers, X,Y, as coordinatePairOf reads them.
CLI::Validator coordinatePair() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        return coordinatePairOf(text) ? ""
                                      : ::quoted(text) + " is not two numbers X,Y (such as 500000,4649776)";
      },
      "X,Y");
}

// Where the grid lies on the ground, and in which reference system.
void addPlacementOptions(CLI::App* exported, ExportOptions& options) {
  exported
      ->add_option(
          "--crs", options.crs,
          "The coordinate reference system the coordinates are in, anything GDAL takes (EPSG:32633, WKT, "
          "PROJ), written into formats that carry one")
      ->type_name("CRS");
  // Bound to a string, not to two numbers, so the text that passed coordinatePair is split into X
  // and Y only when the request is built.
  exported->add_option("--origin", options.origin, "Where the grid's (0, 0) lies: x' = X + x * SIZE")
      ->type_name("X,Y")
      ->check(coordinatePair());
  exported->add_option("--cell", options.cell, "The size of one grid unit on the ground")
      ->type_name("SIZE")
      ->check(cellSize());
}

// How GDAL's formats are written, and a dataset already there treated.
void addGdalOptions(CLI::App* exported, ExportOptions& options) {
  exported->add_flag("--overwrite", options.overwrite,
                     "Replace a dataset there even where it holds layers export does not write");
  exported->add_flag("--update", options.update,
                     "Replace export's layers in the GPKG or SQLite file there and keep its others");
  // One value each time, as ogr2ogr's -dsco and -lco take them.
  exported->add_option("--dsco", options.datasetOptions, "A GDAL dataset creation option of the format")
      ->type_name("NAME=VALUE")
      ->allow_extra_args(false);
  // A vector option in CLI11 otherwise goes on taking the words after it: `--lco A=1 lakes.map`
  // would take the map file as a second option. With this, each --lco takes one value, and
  // repeated ones add up in the vector.
  exported->add_option("--lco", options.layerOptions, "A GDAL layer creation option of the format")
      ->type_name("NAME=VALUE")
      ->allow_extra_args(false);
}

// What export is asked for, from the values its options were given.
ExportRequest exportRequestOf(const ExportOptions& options, const std::string& outputFile) {
  // intoFolder is read from the name as given, because the loop below strips the slashes that tell
  // a folder from a file: "out//" gives intoFolder and the name "out". A lone "/" is kept as it is
  // and does not set intoFolder.
  ExportRequest request{.format = options.format,
                        .outputFile = outputFile,
                        .layers = defaultLayers(options.vertices),
                        .crs = options.crs,
                        .placement = {},
                        .intoFolder = outputFile.size() > 1 && outputFile.ends_with('/'),  // -o DIR/
                        .overwrite = options.overwrite,
                        .update = options.update,
                        .datasetOptions = options.datasetOptions,
                        .layerOptions = options.layerOptions};
  while (request.outputFile.size() > 1 && request.outputFile.ends_with('/')) request.outputFile.pop_back();
  std::string unused;
  if (!options.layers.empty())
    request.layers = *layersNamed(options.layers + (options.vertices ? ",vertices" : ""), unused);
  // Where there is no pair, the origin stays at Placement's 0,0. With 500000,4649776 and a cell of
  // 10, the grid's (3, -2) is placed at (500030, 4649756).
  if (const std::optional<std::pair<double, double>> origin = coordinatePairOf(options.origin)) {
    request.placement.originX = origin->first;
    request.placement.originY = origin->second;
  }
  // With the origin at 0,0 too, a cell of 1 makes Placement::place return each point untouched.
  request.placement.cell = options.cell.value_or(1);
  return request;
}

// One object serves one command line: declare, settle and run share their values through its two
// members, so request_ holds only defaults until settle has run.
class Export : public cli::Subcommand {
 public:
  CLI::App* declare(CLI::App& app, MapOptions& maps) override {
    CLI::App* exported = app.add_subcommand("export", "The maps as geographic data for GIS tools");
    exported->footer(
        "Each path a LineString, each pond a Polygon (or a LineString or Point where it makes no simple\n"
        "polygon), with --vertices each vertex a Point, and each map's closest pair a LineString from the "
        "vertex\n"
        "to the foot. Coordinates are the grid's own units, not longitude and latitude.\n\n"
        "Examples:\n"
        "  pondmap export -o lakes.geojson lakes.map\n"
        "  pondmap export --vertices --crs EPSG:32633 --origin 500000,4649776 --cell 10 -o lakes.gpkg maps/");
    // No check is attached here, so declare itself lets any text through as a format;
    // offerCompletionWords adds the known names later.
    exported
        ->add_option("--format", options_.format,
                     "geojson (one RFC 7946 FeatureCollection), wkt (a geometry a line, tab-separated)" +
                         std::string(kGdalFormats))
        ->type_name("FORMAT");
    exported->add_option("--layers", options_.layers, std::string(kLayersHelp))
        ->type_name("LIST")
        ->check(layerList());
    exported->add_flag("--vertices", options_.vertices,
                       "Also every vertex of every pond as a Point (--layers ...,vertices)");
    addPlacementOptions(exported, options_);
    addGdalOptions(exported, options_);
    // The output's name and the map files go into `maps`, shared with the cli code, and not into
    // options_. That is why settle takes the name from there.
    cli::addOutput(exported, maps, "the data");
    cli::addMapInputs(exported, maps, true);
    return exported;
  }

  void settle(const CLI::App& /*command*/, const MapOptions& maps) override {
    // Replaces request_ as a whole, so the temporary folder has to be set after it; set before, it
    // would fall back to the default "/tmp".
    request_ = exportRequestOf(options_, maps.outputFile);
    request_.temporaryFolder = cli::temporaryFolderOfProcess();
  }

  // Every format, GDAL's too; a name with a space (ESRI Shapefile) is left
  // out, as the shells would split it, and -o's .shp chooses it anyway.
  void offerCompletionWords(CLI::App& command) override {
    std::vector<std::string> names = formatNames();
    std::erase_if(names, [](const std::string& name) { return name.find(' ') != std::string::npos; });
    // get_option throws where the option is not there, so `command` must be the one declare
    // returned.
    command.get_option("--format")->check(cli::withWords(CLI::Validator("FORMAT"), names, false));
  }

  bool writesOwnFiles() const override { return true; }

  int run(const MapOptions& maps, const std::vector<std::string>& files, BufferedOutput& out,
          Report& report) override {
    // The maps come as one vector, not one call each, so an output can hold several; the fields
    // `map` and `file` tell their features apart. The int returned is runOnAllMaps's own, as the
    // lambda gives no result.
    return cli::runOnAllMaps(
        maps, files, cli::Writing::kWhenDone, report,
        [this, &out, &report](const std::vector<MapInput>& inputs, Progress& /*progress*/) {
          exportMaps(inputs, request_, out, report);
        });
  }

 private:
  // CLI11 keeps references to these members from declare on, so the object must stay alive and in
  // place until parsing is done.
  ExportOptions options_;
  ExportRequest request_;
};

}  // namespace

// The caller owns the object and must keep it at least as long as the CLI::App still parses into
// it.
std::unique_ptr<cli::Subcommand> subcommand() { return std::make_unique<Export>(); }

}  // namespace pondmap::export_
