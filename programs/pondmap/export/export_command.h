// pondmap export: the maps as geographic data, for GIS tools (QGIS,
// ogr2ogr, geopandas): one GeoJSON FeatureCollection (RFC 7946), or WKT, a
// geometry a line with its properties before it, tab-separated.
#ifndef PONDMAP_EXPORT_COMMAND_H_
#define PONDMAP_EXPORT_COMMAND_H_

#include <string>
#include <vector>

#include "map_inputs.h"

enum class ExportFormat { kGeoJson, kWkt };

// The whole document for `inputs`.
std::string exportMaps(const std::vector<MapInput>& inputs, ExportFormat format, bool withVertices);

#endif  // PONDMAP_EXPORT_COMMAND_H_
