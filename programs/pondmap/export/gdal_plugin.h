// GDAL's formats come from a module of their own (pondmap-gdal.so), loaded
// only when export writes one: GDAL brings a hundred libraries and some
// 30 MB with it, which every other run of pondmap (a closest on the largest
// map takes 5 ms) is better without. The module writes datasets into a
// scratch folder and reads them back; where they go from there, under -o's
// rules, is pondmap's own business (gdal_export.h).
#ifndef PONDMAP_GDAL_PLUGIN_H_
#define PONDMAP_GDAL_PLUGIN_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/map_inputs.h"
#include "export/export_layers.h"

namespace pondmap::export_ {

// A vector format export writes through GDAL, by its driver: one of the
// few whose every layer has been written and read back in the tests.
struct GdalFormat {
  std::string driver;                   // GDAL's short name: GPKG, ESRI Shapefile
  std::vector<std::string> extensions;  // of its files, with their dots, lower case; the first is its own
  bool manyLayers;                      // a file holds several layers
  bool updatable;                       // its other layers can be kept (--update)
  bool holdsTables;                     // a layer without geometry (the pairs) is kept as such
  // The endings of the files that make one dataset beside its own
  // (".shx", ".dbf", ...): replaced or removed with it.
  std::vector<std::string> companions;
};

// One dataset to make: a file of the scratch folder, and its layers. A
// file already there is updated: the layers named are replaced, the others
// kept.
struct GdalDataset {
  std::string path;
  std::vector<Layer> layers;
};

// What the module offers.
struct GdalPlugin {
  // The format whose driver is `name` (case aside), or whose file has
  // `extension` (".gpkg"), among those export writes and this GDAL has.
  std::optional<GdalFormat> (*formatNamed)(std::string_view name);
  std::optional<GdalFormat> (*formatOfExtension)(std::string_view extension);
  // The drivers' names of every format export writes through this GDAL.
  std::vector<std::string> (*formatNames)();

  // Why `crs` is not a coordinate reference system export takes, or
  // nothing: an authority's code (EPSG:32633), WKT, or a PROJ string, read
  // without opening a file or the network.
  std::optional<std::string> (*whyNotACrs)(const std::string& crs);
  // Whether `crs`, one whyNotACrs takes, is geographic: longitude and
  // latitude in degrees.
  bool (*isGeographic)(const std::string& crs);

  // Why the creation options ("NAME=VALUE") are not ones `format` takes,
  // for a dataset (`forLayers` false) or its layers; or nothing.
  std::optional<std::string> (*whyNotOptions)(const GdalFormat& format,
                                              const std::vector<std::string>& options, bool forLayers);

  // The names of the layers of the dataset at `path`, or nothing where it
  // is none that `format` reads.
  std::optional<std::vector<std::string>> (*layersIn)(const std::string& path, const GdalFormat& format);

  // Make every dataset in `format`, then read each back and count its
  // features. Returns why it failed, or nothing: what was made then holds
  // every feature, whole.
  std::optional<std::string> (*write)(const std::vector<MapInput>& inputs, const ExportRequest& request,
                                      const GdalFormat& format, const std::vector<GdalDataset>& datasets);
};

// The module, loaded on first use; nothing where this pondmap was built
// without GDAL or the module cannot be loaded (then `why` says why).
const GdalPlugin* gdalPlugin(std::string& why);

// The name of the function the module exports, which returns its
// GdalPlugin (as const void*).
inline constexpr const char* kGdalPluginEntry = "pondmapGdalPlugin";

}  // namespace pondmap::export_

#endif  // PONDMAP_GDAL_PLUGIN_H_
