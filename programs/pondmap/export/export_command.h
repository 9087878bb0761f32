// pondmap export: the maps as geographic data, for GIS tools (QGIS,
// ogr2ogr, geopandas): a layer per kind of feature, typed, in any vector
// format GDAL writes (GeoPackage, FlatGeobuf, Shapefile, ...), or in
// export's own GeoJSON and WKT, which need no GDAL.
#ifndef PONDMAP_EXPORT_COMMAND_H_
#define PONDMAP_EXPORT_COMMAND_H_

#include <vector>

#include "common/map_inputs.h"
#include "common/text_output.h"
#include "export/export_layers.h"

namespace pondmap::export_ {

// Write the layers of `inputs` as asked: the own formats to `out` (standard
// output or -o's file), GDAL's to -o's file or folder. A format that is
// none, that the file's name contradicts, or that cannot hold what is
// asked is thrown (PondmapFailure) before anything is written.
void exportMaps(const std::vector<MapInput>& inputs, const ExportRequest& request, BufferedOutput& out,
                Report& report);

// Whether this pondmap writes GDAL's formats: built with them, and its GDAL
// module there to load.
bool withGdal();

// The names --format takes: geojson, wkt, then GDAL's formats where the
// module loads (which takes a while: for completion, not every run).
std::vector<std::string> formatNames();

}  // namespace pondmap::export_

#endif  // PONDMAP_EXPORT_COMMAND_H_
