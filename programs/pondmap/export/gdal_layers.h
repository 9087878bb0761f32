// One of export's layers written into a GDAL dataset: its fields, typed,
// and a feature a path, pond, vertex, closest pair or pair.
#ifndef PONDMAP_GDAL_LAYERS_H_
#define PONDMAP_GDAL_LAYERS_H_

#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <optional>
#include <string>
#include <vector>

#include "common/map_inputs.h"
#include "export/export_layers.h"

namespace pondmap::export_ {

// What a layer is written with: where the grid lies, the layer's
// coordinate reference system, and the driver's layer creation options.
struct LayerWriting {
  Placement placement;
  OGRSpatialReference* crs;
  CSLConstList options;
  bool keepsNull;  // the format keeps a feature without geometry (FlatGeobuf drops it)
};

// Create `layer` in `dataset` and write its features for every map of
// `inputs`, in one transaction where the format has them. The number of
// features written, or nothing, with GDAL's message in `error`, on a
// failure.
std::optional<size_t> writeLayer(GDALDataset& dataset, Layer layer, const std::vector<MapInput>& inputs,
                                 const LayerWriting& writing, std::string& error);

}  // namespace pondmap::export_

#endif  // PONDMAP_GDAL_LAYERS_H_
