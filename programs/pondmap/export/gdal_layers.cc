#include "export/gdal_layers.h"

#include <ogrsf_frmts.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/pair_columns.h"
#include "lib/numbertext.h"
#include "lib/pair_order.h"
#include "lib/quote.h"

namespace pondmap::export_ {

namespace {

// A field as GDAL declares it.
struct OgrField {
  const char* name;
  OGRFieldType type;
};

OGRFieldType ogrTypeOf(FieldType type) {
  return type == FieldType::kWholeNumber ? OFTInteger : type == FieldType::kReal ? OFTReal : OFTString;
}

// The fields of each layer, in order: the features' own, or for the pairs
// pairs' columns.
std::vector<OgrField> fieldsOfLayer(Layer layer) {
  std::vector<OgrField> fields;
  if (layer != Layer::kPairs) {
    for (const LayerField& field : fieldsOf(layer))
      fields.push_back({field.name.data(), ogrTypeOf(field.type)});
    return fields;
  }
  for (const Column column : allColumns()) {
    const ColumnInfo& info = infoOf(column);
    fields.push_back({info.name.data(), info.type == ColumnType::kWholeNumber ? OFTInteger
                                        : info.type == ColumnType::kReal      ? OFTReal
                                                                              : OFTString});
  }
  return fields;
}

OGRwkbGeometryType geometryOf(Layer layer) {
  static constexpr OGRwkbGeometryType kTypes[] = {wkbLineString, wkbPolygon,    wkbLineString,
                                                  wkbPoint,      wkbLineString, wkbNone};
  return kTypes[static_cast<size_t>(layer)];
}

// A real field: NULL for NaN, which no format holds as a number.
void setReal(OGRFeature& feature, int field, double value) {
  if (std::isnan(value)) return feature.SetFieldNull(field);
  feature.SetField(field, value);
}

// A feature's geometry in its layer's type: a point, or a line of at least
// two points (both at one place for a path of length zero, a pond of one
// place, or a closest pair on its line), or a polygon.
std::unique_ptr<OGRGeometry> geometryOf(const Feature& feature, Layer layer, const LayerWriting& writing) {
  const Placement& placement = writing.placement;
  std::vector<PlanePoint> points;
  for (const PlanePoint& point : feature.points) points.push_back(placement.place(point));
  if (layer == Layer::kVertices) return std::make_unique<OGRPoint>(points.front().x, points.front().y);
  // A closest pair at distance 0 has no line from its vertex to a foot:
  // two points at one place make a LineString that GIS validity checks
  // refuse, so it has no geometry (NULL) where the format keeps such a
  // feature. Its fields say which pair it is, the vertices layer where.
  const bool onePlace = points.size() == 1 || (points[0].x == points[1].x && points[0].y == points[1].y);
  if (layer == Layer::kClosest && onePlace && writing.keepsNull) return nullptr;
  if (points.size() == 1) points.push_back(points.front());
  if (layer == Layer::kPonds) {
    auto ring = std::make_unique<OGRLinearRing>();
    for (const PlanePoint& point : points) ring->addPoint(point.x, point.y);
    auto polygon = std::make_unique<OGRPolygon>();
    polygon->addRingDirectly(ring.release());
    return polygon;
  }
  auto line = std::make_unique<OGRLineString>();
  for (const PlanePoint& point : points) line->addPoint(point.x, point.y);
  return line;
}

// Each value into the field made for it: `fields[i]` is where the layer
// put the i-th (KML, for one, puts its own Name and Description first).
void setFields(OGRFeature& out, const Feature& feature, Layer layer, const std::vector<int>& fields) {
  const std::vector<FieldValue> values = valuesOf(feature, layer);
  for (size_t i = 0; i < values.size(); ++i) {
    const int field = fields[i];
    // Text as every format takes it, as the own GeoJSON writes it.
    if (const auto* whole = std::get_if<int64_t>(&values[i])) {
      out.SetField(field, static_cast<GIntBig>(*whole));
    } else if (const auto* real = std::get_if<double>(&values[i])) {
      out.SetField(field, *real);
    } else if (const auto* text = std::get_if<std::string>(&values[i])) {
      out.SetField(field, validUtf8(*text).c_str());
    } else {
      out.SetFieldNull(field);
    }
  }
}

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
      feature.SetGeometryDirectly(geometryOf(found, layer, writing).release());
      if (target.CreateFeature(&feature) != OGRERR_NONE) return std::nullopt;
      ++written;
    }
  }
  return written;
}

// One pair's row, each value into the field made for it.
void setPairFields(OGRFeature& feature, const std::vector<Column>& columns, const std::vector<int>& fields,
                   const std::string& file, const MapInput& input, const MapPair& pair) {
  PairValues values(pair);
  for (size_t i = 0; i < columns.size(); ++i) {
    if (columns[i] == Column::kFile) {
      feature.SetField(fields[i], file.c_str());
    } else if (const std::optional<int64_t> whole = wholeNumberOf(columns[i], input.index, pair)) {
      feature.SetField(fields[i], static_cast<GIntBig>(*whole));
    } else {
      setReal(feature, fields[i], realOf(columns[i], values));
    }
  }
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
