// export's options: the format and layers, where the grid lies, and how a
// dataset already there is treated.
#include "export_options.h"

#include "option_checks.h"
#include "option_declarations.h"

namespace {

#ifdef PONDMAP_WITH_GDAL
// Ends the help of --format in declareExport, so both variants start with the text that joins them
// to the sentence before: a comma here, a space and a bracket in the build without GDAL.
constexpr std::string_view kGdalFormats =
    ", or through GDAL, by the driver's name, case aside: GPKG, SQLite, FlatGeobuf, \"ESRI Shapefile\", "
    "GeoJSONSeq, KML, GML, CSV";
#else
constexpr std::string_view kGdalFormats = " (this pondmap is built without GDAL, so these two only)";
#endif

constexpr std::string_view kLayersHelp =
    "The layers, comma-separated: paths, ponds (the simple ones, as Polygons), pond_outlines (the others), "
    "vertices, closest, pairs (a table of every pair's columns), or all; paths,ponds,pond_outlines,closest "
    "by "
    "default";

// Where the grid lies on the ground, and in which reference system.
void addPlacementOptions(CLI::App* exported, RawOptions& options) {
  // No check is set, so any text passes here and exportRequestOf hands it on unchanged.
  exported
      ->add_option(
          "--crs", options.crs,
          "The coordinate reference system the coordinates are in, anything GDAL takes (EPSG:32633, WKT, "
          "PROJ), written into formats that carry one")
      ->type_name("CRS");
  // The value stays text in RawOptions. The check reads it with coordinatePairOf and
  // exportRequestOf reads it again with the same function, so the two agree on what a pair is.
  exported->add_option("--origin", options.origin, "Where the grid's (0, 0) lies: x' = X + x * SIZE")
      ->type_name("X,Y")
      ->check(coordinatePair());
  // Zero and negative sizes are refused. With --origin 100,200 and --cell 2.5, a grid x of 4 lies
  // at 100 + 4 * 2.5 = 110.
  exported->add_option("--cell", options.cell, "The size of one grid unit on the ground")
      ->type_name("SIZE")
      ->check(cellSize());
}

// How GDAL's formats are written, and a dataset already there treated.
void addGdalOptions(CLI::App* exported, RawOptions& options) {
  exported->add_flag("--overwrite", options.overwrite,
                     "Replace a dataset there even where it holds layers export does not write");
  exported->add_flag("--update", options.update,
                     "Replace export's layers in the GPKG or SQLite file there and keep its others");
  // One value each time, as ogr2ogr's -dsco and -lco take them.
  exported->add_option("--dsco", options.datasetOptions, "A GDAL dataset creation option of the format")
      ->type_name("NAME=VALUE")
      ->allow_extra_args(false);
  exported->add_option("--lco", options.layerOptions, "A GDAL layer creation option of the format")
      ->type_name("NAME=VALUE")
      ->allow_extra_args(false);
}

}  // namespace

// Only declares: the fields of `options` are filled when CLI11 parses, so `options` must outlive
// that, and exportRequestOf is for afterwards.
CLI::App* declareExport(CLI::App& app, RawOptions& options) {
  CLI::App* exported = app.add_subcommand("export", "The maps as geographic data for GIS tools");
  exported->footer(
      "Each path a LineString, each pond a Polygon (or a LineString or Point where it makes no simple\n"
      "polygon), with --vertices each vertex a Point, and each map's closest pair a LineString from the "
      "vertex\n"
      "to the foot. Coordinates are the grid's own units, not longitude and latitude.");
  // Has no oneOf check, unlike the other subcommands' --format, since a GDAL driver's name may
  // stand here too. Completion therefore has no words to offer for it.
  exported
      ->add_option("--format", options.exportFormat,
                   "geojson (one RFC 7946 FeatureCollection), wkt (a geometry a line, tab-separated)" +
                       std::string(kGdalFormats))
      ->type_name("FORMAT");
  exported->add_option("--layers", options.layers, std::string(kLayersHelp))
      ->type_name("LIST")
      ->check(layerList());
  exported->add_flag("--vertices", options.vertices,
                     "Also every vertex of every pond as a Point (--layers ...,vertices)");
  addPlacementOptions(exported, options);
  addGdalOptions(exported, options);
  addOutput(exported, options, "the data");
  addMapInputs(exported, options, true);
  return exported;
}

// Call it after parsing: it relies on the checks set in declareExport and reports no errors
// itself.
ExportRequest exportRequestOf(const RawOptions& raw) {
  // intoFolder must come from the raw name, as the loop below strips the slashes that tell a
  // folder: "out/" gives true and "out". A lone "/" is kept whole and is not taken as a folder.
  ExportRequest request{.format = raw.exportFormat,
                        .outputFile = raw.outputFile,
                        .layers = defaultLayers(raw.vertices),
                        .crs = raw.crs,
                        .placement = {},
                        .intoFolder = raw.outputFile.size() > 1 && raw.outputFile.ends_with('/'),  // -o DIR/
                        .overwrite = raw.overwrite,
                        .update = raw.update,
                        .datasetOptions = raw.datasetOptions,
                        .layerOptions = raw.layerOptions};
  while (request.outputFile.size() > 1 && request.outputFile.ends_with('/')) request.outputFile.pop_back();
  std::string unused;
  // Dereferenced without a test, so it leans on the layerList() check of --layers. With
  // --vertices, "paths,ponds" is read as "paths,ponds,vertices"; without --layers, defaultLayers
  // has already taken the flag into account.
  if (!raw.layers.empty())
    request.layers = *layersNamed(raw.layers + (raw.vertices ? ",vertices" : ""), unused);
  // Without --origin the text is empty, which is no pair, and the placement keeps its own default
  // origin.
  if (const std::optional<std::pair<double, double>> origin = coordinatePairOf(raw.origin)) {
    request.placement.originX = origin->first;
    request.placement.originY = origin->second;
  }
  request.placement.cell = raw.cell.value_or(1);
  return request;
}
