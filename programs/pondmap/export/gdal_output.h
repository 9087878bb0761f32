// export's layers in GDAL's vector formats: each layer typed (whole numbers
// as integers, reals as reals, a missing value as NULL), of one geometry
// type, with the coordinate reference system where the format carries one.
// A format that holds several layers a file (GeoPackage) gets them all in
// one; one that holds one (Shapefile, FlatGeobuf) gets a file per layer.
// What GDAL writes is made in a temporary folder beside the target and
// moved into place once complete, so a failure leaves nothing half made.
// Built into the module pondmap-gdal.so (gdal_plugin.h), which exports
// them as a GdalPlugin.
#ifndef PONDMAP_GDAL_OUTPUT_H_
#define PONDMAP_GDAL_OUTPUT_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export_layers.h"
#include "gdal_plugin.h"
#include "map_inputs.h"

// The format whose driver is `name` (case aside), where GDAL can create it.
std::optional<GdalFormat> gdalFormatNamed(std::string_view name);

// The format a file with `extension` (".gpkg") is written in, where one is.
std::optional<GdalFormat> gdalFormatOfExtension(std::string_view extension);

// Check that `crs` is one GDAL takes; the message why not otherwise.
std::optional<std::string> whyNotACrs(const std::string& crs);

// Write every layer of `request` for `inputs` into `request.outputFile` (a
// file, or for a one-layer-a-file format and several layers, a folder of
// LAYER.EXT files). Ends pondmap with "write FILE: REASON" on a failure.
void writeWithGdal(const std::vector<MapInput>& inputs, const ExportRequest& request,
                   const GdalFormat& format);

#endif  // PONDMAP_GDAL_OUTPUT_H_
