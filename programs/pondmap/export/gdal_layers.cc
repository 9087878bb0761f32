#include "export/gdal_layers.h"

#include <ogrsf_frmts.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/pair_columns.h"
#include "export/gdal_features.h"
#include "lib/numbertext.h"
#include "lib/pair_order.h"
#include "lib/quote.h"

namespace pondmap::export_ {

namespace {

// The features of `layer` for every map, written; how many, or nothing.
std::optional<size_t> writeFeatures(OGRLayer& target, Layer layer, const std::vector<MapInput>& inputs,
                                    const LayerWriting& writing, const std::vector<int>& fields) {
  OGRFeature feature(target.GetLayerDefn());
  size_t written = 0;
  for (const MapInput& input : inputs) {
    for (const Feature& found : featuresOf(input, layer == Layer::kVertices)) {
      if (layerOf(found) != layer) continue;
      feature.SetFID(OGRNullFID);
      setFields(feature, found, layer, fields);
      feature.SetGeometryDirectly(geometryOf(found, layer, writing.placement,
                                             writing.keepsNull ? NullGeometry::kKept : NullGeometry::kEmpty)
                                      .release());
      if (target.CreateFeature(&feature) != OGRERR_NONE) return std::nullopt;
      ++written;
    }
  }
  return written;
}

// Every pair of every map, a row each, as pairs --columns all has it.
std::optional<size_t> writePairs(OGRLayer& target, const std::vector<MapInput>& inputs,
                                 const std::vector<int>& fields) {
  const std::vector<Column> columns = allColumns();
  OGRFeature feature(target.GetLayerDefn());
  size_t written = 0;
  for (const MapInput& input : inputs) {
    const std::string file = validUtf8(nameOfInput(input.file));
    for (const MapPair& pair : MapPairs(input.map)) {
      feature.SetFID(OGRNullFID);
      setPairFields(feature, columns, fields, file, input, pair);
      if (target.CreateFeature(&feature) != OGRERR_NONE) return std::nullopt;
      ++written;
    }
  }
  return written;
}

// Declare the fields of `layer` in `target`; where each went, or nothing.
std::optional<std::vector<int>> createFields(OGRLayer& target, Layer layer) {
  std::vector<int> indexes;
  for (const OgrField& wanted : fieldsOfLayer(layer)) {
    OGRFieldDefn field(wanted.name, wanted.type);
    if (target.CreateField(&field) != OGRERR_NONE) return std::nullopt;
    // The field added last, under whatever name the format gave it.
    indexes.push_back(target.GetLayerDefn()->GetFieldCount() - 1);
  }
  return indexes;
}

}  // namespace

std::optional<size_t> writeLayer(GDALDataset& dataset, Layer layer, const std::vector<MapInput>& inputs,
                                 const LayerWriting& writing, std::string& error) {
  const std::string name(nameOf(layer));
  const bool geometry = geometryOf(layer) != wkbNone;
  OGRLayer* target = dataset.CreateLayer(name.c_str(), geometry ? writing.crs : nullptr, geometryOf(layer),
                                         const_cast<char**>(writing.options));
  const std::optional<std::vector<int>> fields =
      target != nullptr ? createFields(*target, layer) : std::nullopt;
  std::optional<size_t> written;
  if (fields) {
    // One transaction for the layer where the format has them: a
    // GeoPackage writes a million rows in seconds so, and row by row in
    // hours.
    const bool transaction = dataset.StartTransaction() == OGRERR_NONE;
    written = layer == Layer::kPairs ? writePairs(*target, inputs, *fields)
                                     : writeFeatures(*target, layer, inputs, writing, *fields);
    if (transaction && dataset.CommitTransaction() != OGRERR_NONE) written.reset();
  }
  if (!written) {
    error = CPLGetLastErrorMsg();
    // Some drivers fail a write without a word (CSV on a full file).
    if (error.empty()) error = "GDAL could not write every feature";
  }
  return written;
}

}  // namespace pondmap::export_
