// export's layers in GDAL's vector formats: each layer typed (whole numbers
// as integers, reals as reals, a missing value as NULL), of one geometry
// type, with the coordinate reference system where the format carries one.
// Only formats that hold what export writes are offered, each written with
// the options that make it hold it (CSV's geometry as WKT, reals to their
// last digit where the driver can), and every dataset is read back before
// it counts as made: several drivers end a full disk's file mid-element
// and still say all went well. Built into the module pondmap-gdal.so,
// whose GdalPlugin (gdal_plugin.h) says what each function does.
#ifndef PONDMAP_GDAL_OUTPUT_H_
#define PONDMAP_GDAL_OUTPUT_H_

#include <optional>
#include <string>
#include <vector>

#include "export/gdal_plugin.h"

namespace pondmap::export_ {

std::optional<std::vector<std::string>> gdalLayersIn(const std::string& path, const GdalFormat& format);
std::optional<std::string> writeWithGdal(const std::vector<MapInput>& inputs, const ExportRequest& request,
                                         const GdalFormat& format, const std::vector<GdalDataset>& datasets);

}  // namespace pondmap::export_

#endif  // PONDMAP_GDAL_OUTPUT_H_
