// GDAL's formats come from a module of their own (pondmap-gdal.so), loaded
// only when export writes one: GDAL brings a hundred libraries and some
// 30 MB with it, which every other run of pondmap (a closest on the largest
// map takes 5 ms) is better without.
#ifndef PONDMAP_GDAL_PLUGIN_H_
#define PONDMAP_GDAL_PLUGIN_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export_layers.h"
#include "map_inputs.h"

// A vector format GDAL can write, by its driver.
struct GdalFormat {
  std::string driver;                   // GDAL's short name: GPKG, ESRI Shapefile
  std::vector<std::string> extensions;  // of its files, with their dots, lower case
  bool manyLayers;                      // a file holds several layers
};

// What the module offers (gdal_output.h says what each does).
struct GdalPlugin {
  std::optional<GdalFormat> (*formatNamed)(std::string_view name);
  std::optional<GdalFormat> (*formatOfExtension)(std::string_view extension);
  std::optional<std::string> (*whyNotACrs)(const std::string& crs);
  void (*write)(const std::vector<MapInput>& inputs, const ExportRequest& request, const GdalFormat& format);
};

// The module, loaded on first use; nothing where this pondmap was built
// without GDAL or the module cannot be loaded (then `why` says why).
const GdalPlugin* gdalPlugin(std::string& why);

// The name of the function the module exports, which returns its
// GdalPlugin (as const void*).
inline constexpr const char* kGdalPluginEntry = "pondmapGdalPlugin";

#endif  // PONDMAP_GDAL_PLUGIN_H_
