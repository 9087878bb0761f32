// One of export's layers written into a GDAL dataset: its fields, typed,
// and a feature a path, pond, vertex, closest pair or pair.
#ifndef PONDMAP_GDAL_LAYERS_H_
#define PONDMAP_GDAL_LAYERS_H_

#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <string>
#include <vector>

#include "export_layers.h"
#include "map_inputs.h"

// Create `layer` in `dataset` (in `crs`, where given) and write its
// features for every map of `inputs`, their geometry placed by
// `placement`, in one transaction where the format has them. False, with
// GDAL's message in `error`, on a failure.
bool writeLayer(GDALDataset& dataset, Layer layer, const std::vector<MapInput>& inputs,
                const Placement& placement, OGRSpatialReference* crs, std::string& error);

#endif  // PONDMAP_GDAL_LAYERS_H_
