#include "export/text_formats.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "lib/formats/csv_writer.h"
#include "lib/formats/json_writer.h"
#include "lib/numbertext.h"

namespace pondmap::export_ {

namespace {

// The nesting depends on the shape: a point is a bare pair, a line an array of pairs, a polygon an
// array of rings, here always one. Points are written as they stand and no closing point is added,
// so a polygon's points must already end where they began. A point feature needs at least one
// point, since front() is taken unchecked.
void writeCoordinates(JsonWriter& json, const Feature& feature, const Placement& placement) {
  const auto position = [&json, &placement](const PlanePoint& point) {
    const PlanePoint placed = placement.place(point);
    json.pair(placed.x, placed.y);
  };
  if (feature.shape == Shape::kPoint) return position(feature.points.front());
  json.beginArray();
  if (feature.shape == Shape::kPolygon) json.beginArray();  // the one ring
  for (const PlanePoint& point : feature.points) position(point);
  if (feature.shape == Shape::kPolygon) json.endArray();
  json.endArray();
}

// The alternatives are tried in turn, and a value that is no integer, real or string becomes null,
// so its key still appears in the properties.
void writeValue(JsonWriter& json, const FieldValue& value) {
  if (const auto* whole = std::get_if<int64_t>(&value)) return json.integer(*whole);
  if (const auto* real = std::get_if<double>(&value)) return json.number(*real);
  if (const auto* text = std::get_if<std::string>(&value)) return json.string(*text);
  json.null();
}

// The kind, then the fields of the feature's layer, as every other format
// has them: one schema a layer.
void writeProperties(JsonWriter& json, const Feature& feature) {
  json.beginObject();
  json.key("kind");
  json.string(nameOf(feature.kind));
  const Layer layer = layerOf(feature);
  const std::span<const LayerField> fields = fieldsOf(layer);
  // Names and values are paired by position, so valuesOf must give a value for each entry of
  // fieldsOf, in the same order.
  const std::vector<FieldValue> values = valuesOf(feature, layer);
  for (size_t i = 0; i < fields.size(); ++i) {
    json.key(fields[i].name);
    writeValue(json, values[i]);
  }
  json.endObject();
}

void appendGeoJsonFeature(std::string& out, const Feature& feature, const Placement& placement) {
  // Indexed by the value of Shape, so the order here must follow that enum; so must the WKT table
  // below.
  static constexpr std::string_view kShapes[] = {"Point", "LineString", "Polygon"};
  JsonWriter json(out);
  json.beginObject();
  json.key("type");
  json.string("Feature");
  json.key("geometry");
  json.beginObject();
  json.key("type");
  json.string(kShapes[static_cast<size_t>(feature.shape)]);
  json.key("coordinates");
  writeCoordinates(json, feature, placement);
  json.endObject();
  json.key("properties");
  writeProperties(json, feature);
  json.endObject();
}

// WKT's columns: the kind, every field of every layer (the one table's,
// by name, each once, in the layers' order), then "distance" (a vertex's
// or the closest pair's h, as WKT has always written it), then the
// geometry. A feature fills its own layer's fields and leaves the others
// empty, so that a row reads by the same names as in every other format.
std::vector<std::string_view> wktFieldNames() {
  std::vector<std::string_view> names;
  for (const Layer layer :
       {Layer::kPaths, Layer::kPonds, Layer::kPondOutlines, Layer::kVertices, Layer::kClosest}) {
    for (const LayerField& field : fieldsOf(layer)) {
      if (std::find(names.begin(), names.end(), field.name) == names.end()) names.push_back(field.name);
    }
  }
  return names;
}

std::string wktHeader() {
  std::string header = "kind";
  for (const std::string_view name : wktFieldNames()) header.append("\t").append(name);
  return header + "\tdistance\twkt\n";
}

// A field of the tab-separated prefix, escaped as TSV has it.
void appendField(std::string& out, std::string_view text) {
  appendTsvField(out, text);
  out += '\t';
}

// A value as WKT's columns write it: a number in its shortest form, a text
// escaped, none (or NaN) empty.
void appendValue(std::string& out, const FieldValue& value) {
  std::string text;
  if (const auto* whole = std::get_if<int64_t>(&value)) text = std::to_string(*whole);
  if (const auto* real = std::get_if<double>(&value); real != nullptr && std::isfinite(*real))
    appendShortest(text, *real);
  if (const auto* written = std::get_if<std::string>(&value)) text = *written;
  appendField(out, text);
}

// WKT puts a space between x and y and a comma between points: (0,0) and (3,4), placed unchanged,
// give "0 0, 3 4".
void appendWktPoints(std::string& out, const std::vector<PlanePoint>& points, const Placement& placement) {
  for (size_t i = 0; i < points.size(); ++i) {
    if (i > 0) out += ", ";
    const PlanePoint placed = placement.place(points[i]);
    appendShortest(out, placed.x);
    out += ' ';
    appendShortest(out, placed.y);
  }
}

void appendWktFeature(std::string& out, const Feature& feature, const Placement& placement) {
  static constexpr std::string_view kShapes[] = {"POINT (", "LINESTRING (", "POLYGON (("};
  static const std::vector<std::string_view> kNames = wktFieldNames();
  appendField(out, nameOf(feature.kind));
  const Layer layer = layerOf(feature);
  const std::span<const LayerField> fields = fieldsOf(layer);
  const std::vector<FieldValue> values = valuesOf(feature, layer);
  for (const std::string_view name : kNames) {
    const auto own =
        std::find_if(fields.begin(), fields.end(), [name](const LayerField& f) { return f.name == name; });
    appendValue(out, own != fields.end() ? values[static_cast<size_t>(own - fields.begin())] : FieldValue());
  }
  appendValue(out, feature.distance ? FieldValue(*feature.distance) : FieldValue());
  out += kShapes[static_cast<size_t>(feature.shape)];
  appendWktPoints(out, feature.points, placement);
  out += feature.shape == Shape::kPolygon ? "))\n" : ")\n";
}

}  // namespace

std::string textDocumentOf(const std::vector<MapInput>& inputs, TextFormat format,
                           const std::vector<Layer>& layers, const Placement& placement) {
  const bool vertices = std::find(layers.begin(), layers.end(), Layer::kVertices) != layers.end();
  std::string out(format == TextFormat::kWkt ? wktHeader()
                                             : "{\"type\":\"FeatureCollection\",\"features\":[");
  bool first = true;
  for (const MapInput& input : inputs) {
    for (const Feature& feature : featuresOf(input, vertices)) {
      if (std::find(layers.begin(), layers.end(), layerOf(feature)) == layers.end()) continue;
      if (format == TextFormat::kWkt) {
        appendWktFeature(out, feature, placement);
        continue;
      }
      out += first ? "\n" : ",\n";  // a feature a line, for people and line tools
      appendGeoJsonFeature(out, feature, placement);
      first = false;
    }
  }
  if (format == TextFormat::kGeoJson) out += "\n]}\n";
  return out;
}

}  // namespace pondmap::export_
