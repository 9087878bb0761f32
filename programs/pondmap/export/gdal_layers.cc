#include "gdal_layers.h"

#include <ogrsf_frmts.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "numbertext.h"
#include "pair_columns.h"
#include "pair_order.h"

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
std::unique_ptr<OGRGeometry> geometryOf(const Feature& feature, Layer layer, const Placement& placement) {
  std::vector<PlanePoint> points;
  for (const PlanePoint& point : feature.points) points.push_back(placement.place(point));
  if (layer == Layer::kVertices) return std::make_unique<OGRPoint>(points.front().x, points.front().y);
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

void setFields(OGRFeature& out, const Feature& feature, Layer layer) {
  const std::vector<FieldValue> values = valuesOf(feature, layer);
  for (size_t i = 0; i < values.size(); ++i) {
    const int field = static_cast<int>(i);
    if (const auto* whole = std::get_if<int64_t>(&values[i])) {
      out.SetField(field, static_cast<GIntBig>(*whole));
    } else if (const auto* real = std::get_if<double>(&values[i])) {
      out.SetField(field, *real);
    } else if (const auto* text = std::get_if<std::string>(&values[i])) {
      out.SetField(field, text->c_str());
    } else {
      out.SetFieldNull(field);
    }
  }
}

bool writeFeatures(OGRLayer& target, Layer layer, const std::vector<MapInput>& inputs,
                   const Placement& placement) {
  OGRFeature feature(target.GetLayerDefn());
  for (const MapInput& input : inputs) {
    for (const Feature& found : featuresOf(input, layer == Layer::kVertices)) {
      if (layerOf(found) != layer) continue;
      feature.SetFID(OGRNullFID);
      setFields(feature, found, layer);
      feature.SetGeometryDirectly(geometryOf(found, layer, placement).release());
      if (target.CreateFeature(&feature) != OGRERR_NONE) return false;
    }
  }
  return true;
}

// Every pair of every map, a row each, as pairs --columns all has it.
bool writePairs(OGRLayer& target, const std::vector<MapInput>& inputs) {
  const std::vector<Column> columns = allColumns();
  OGRFeature feature(target.GetLayerDefn());
  for (const MapInput& input : inputs) {
    const std::string file = nameOfInput(input.file);
    for (const MapPair& pair : MapPairs(input.map)) {
      PairValues values(pair);
      feature.SetFID(OGRNullFID);
      for (size_t i = 0; i < columns.size(); ++i) {
        const int field = static_cast<int>(i);
        if (columns[i] == Column::kFile) {
          feature.SetField(field, file.c_str());
        } else if (const std::optional<int64_t> whole = wholeNumberOf(columns[i], input.index, pair)) {
          feature.SetField(field, static_cast<int>(*whole));
        } else {
          setReal(feature, field, realOf(columns[i], values));
        }
      }
      if (target.CreateFeature(&feature) != OGRERR_NONE) return false;
    }
  }
  return true;
}

}  // namespace

bool writeLayer(GDALDataset& dataset, Layer layer, const std::vector<MapInput>& inputs,
                const Placement& placement, OGRSpatialReference* crs, std::string& error) {
  const std::string name(nameOf(layer));
  OGRLayer* target = dataset.CreateLayer(name.c_str(), geometryOf(layer) == wkbNone ? nullptr : crs,
                                         geometryOf(layer), nullptr);
  bool done = target != nullptr;
  for (const OgrField& wanted : done ? fieldsOfLayer(layer) : std::vector<OgrField>{}) {
    OGRFieldDefn field(wanted.name, wanted.type);
    done = done && target->CreateField(&field) == OGRERR_NONE;
  }
  // One transaction for the layer where the format has them: a GeoPackage
  // writes a million rows in seconds so, and row by row in hours.
  const bool transaction = done && dataset.StartTransaction() == OGRERR_NONE;
  done = done && (layer == Layer::kPairs ? writePairs(*target, inputs)
                                         : writeFeatures(*target, layer, inputs, placement));
  if (transaction) done = dataset.CommitTransaction() == OGRERR_NONE && done;
  if (!done) error = CPLGetLastErrorMsg();
  return done;
}
