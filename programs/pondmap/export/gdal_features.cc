#include "export/gdal_features.h"

#include <cmath>

#include "lib/quote.h"

namespace pondmap::export_ {

namespace {

OGRFieldType ogrTypeOf(ColumnType type) {
  return type == ColumnType::kWholeNumber ? OFTInteger : type == ColumnType::kReal ? OFTReal : OFTString;
}

// A real field: NULL for NaN, which no format holds as a number.
void setReal(OGRFeature& feature, int field, double value) {
  if (std::isnan(value)) return feature.SetFieldNull(field);
  feature.SetField(field, value);
}

}  // namespace

// The fields of each layer, in order: the features' own, or for the pairs
// pairs' columns.
std::vector<OgrField> fieldsOfLayer(Layer layer) {
  std::vector<OgrField> fields;
  if (layer != Layer::kPairs) {
    for (const LayerField& field : fieldsOf(layer))
      fields.push_back({field.name.data(), ogrTypeOf(field.type)});
    return fields;
  }
  for (const Column column : allColumns())
    fields.push_back({infoOf(column).name.data(), ogrTypeOf(infoOf(column).type)});
  return fields;
}

OGRwkbGeometryType geometryOf(Layer layer) {
  static constexpr OGRwkbGeometryType kTypes[] = {wkbLineString, wkbPolygon,    wkbLineString,
                                                  wkbPoint,      wkbLineString, wkbNone};
  return kTypes[static_cast<size_t>(layer)];
}

// A feature's geometry in its layer's type: a point, or a line of at least
// two points (both at one place for a path of length zero, a pond of one
// place, or a closest pair on its line), or a polygon.
std::unique_ptr<OGRGeometry> geometryOf(const Feature& feature, Layer layer, const Placement& placement,
                                        NullGeometry null) {
  std::vector<PlanePoint> points;
  for (const PlanePoint& point : feature.points) points.push_back(placement.place(point));
  if (layer == Layer::kVertices) return std::make_unique<OGRPoint>(points.front().x, points.front().y);
  // A closest pair at distance 0 has no line from its vertex to a foot:
  // two points at one place make a LineString that GIS validity checks
  // refuse, so it has no geometry (NULL) where the format keeps such a
  // feature. Its fields say which pair it is, the vertices layer where.
  const bool onePlace = points.size() == 1 || (points[0].x == points[1].x && points[0].y == points[1].y);
  if (layer == Layer::kClosest && onePlace && null == NullGeometry::kKept) return nullptr;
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

}  // namespace pondmap::export_
