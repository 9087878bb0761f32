// export's features as GDAL's: a layer's fields and geometry type, and a
// feature's geometry and values, the same for export writing a dataset and
// for the PondMap driver through which GDAL's programs read a map.
#ifndef PONDMAP_GDAL_FEATURES_H_
#define PONDMAP_GDAL_FEATURES_H_

#include <ogrsf_frmts.h>

#include <memory>
#include <string>
#include <vector>

#include "common/map_inputs.h"
#include "common/pair_columns.h"
#include "export/export_layers.h"
#include "lib/pair_order.h"

namespace pondmap::export_ {

// A field as GDAL declares it.
struct OgrField {
  const char* name;
  OGRFieldType type;
};

// The fields of each layer, in order: the features' own, or for the pairs
// pairs' columns.
std::vector<OgrField> fieldsOfLayer(Layer layer);

// The layer's geometry type (wkbNone for the pairs).
OGRwkbGeometryType geometryOf(Layer layer);

// A feature's geometry in its layer's type, placed on the ground: a point,
// or a line of at least two points (both at one place for a path of length
// zero, a pond of one place, or a closest pair on its line), or a polygon.
// A closest pair at distance 0 has none (nullptr) where the format keeps a
// feature without geometry, and a line of two points at one place where it
// drops such a feature.
enum class NullGeometry { kKept, kEmpty };
std::unique_ptr<OGRGeometry> geometryOf(const Feature& feature, Layer layer, const Placement& placement,
                                        NullGeometry null);

// Each value into the field made for it: `fields[i]` is where the layer
// put the i-th.
void setFields(OGRFeature& out, const Feature& feature, Layer layer, const std::vector<int>& fields);

// One pair's row, each value into the field made for it; `file` as text
// every format takes.
void setPairFields(OGRFeature& feature, const std::vector<Column>& columns, const std::vector<int>& fields,
                   const std::string& file, const MapInput& input, const MapPair& pair);

}  // namespace pondmap::export_

#endif  // PONDMAP_GDAL_FEATURES_H_
