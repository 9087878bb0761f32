// The formats export writes through GDAL, and what each is written with.
// Part of the module pondmap-gdal.so, whose GdalPlugin (gdal_plugin.h) says
// what each function does.
#ifndef PONDMAP_GDAL_FORMATS_H_
#define PONDMAP_GDAL_FORMATS_H_

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "export/gdal_plugin.h"

namespace pondmap::export_ {

std::optional<GdalFormat> gdalFormatNamed(std::string_view name);
std::optional<GdalFormat> gdalFormatOfExtension(std::string_view extension);
std::vector<std::string> gdalFormatNames();
std::optional<std::string> whyNotGdalOptions(const GdalFormat& format,
                                             const std::vector<std::string>& options, bool forLayers);

// What the module writes a format with, beyond GDAL's defaults, so that it
// holds what export writes.
struct FormatDefaults {
  std::vector<std::pair<const char*, const char*>> layerOptions{};
  bool localCrs = true;  // it holds an engineering CRS, which layerCrsOf gives without --crs
  // Another driver that reads what it writes, in some cases only: GeoJSON
  // reads a sequence of one feature, which GeoJSONSeq does not recognise.
  const char* alsoReadBy = nullptr;
  // It holds longitude and latitude alone, and clamps a latitude past 90.
  bool lonLatOnly = false;
  // It keeps a feature without geometry (FlatGeobuf and KML drop it unsaid).
  bool keepsNull = true;
};
FormatDefaults defaultsOf(std::string_view driver);

}  // namespace pondmap::export_

#endif  // PONDMAP_GDAL_FORMATS_H_
