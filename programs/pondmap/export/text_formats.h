// export's own formats, written without GDAL, every number in the
// shortest form that reads back as the same double: one GeoJSON
// FeatureCollection (RFC 7946) of the features of every layer asked for,
// each with its kind; or WKT, a geometry a line with its properties before
// it, tab-separated.
#ifndef PONDMAP_TEXT_FORMATS_H_
#define PONDMAP_TEXT_FORMATS_H_

#include <string>
#include <vector>

#include "common/map_inputs.h"
#include "export/export_layers.h"

namespace pondmap::export_ {

enum class TextFormat { kGeoJson, kWkt };

// The whole document. `layers` may not hold kPairs, which is no feature.
std::string textDocumentOf(const std::vector<MapInput>& inputs, TextFormat format,
                           const std::vector<Layer>& layers, const Placement& placement);

}  // namespace pondmap::export_

#endif  // PONDMAP_TEXT_FORMATS_H_
