#include "text_formats.h"

#include <cmath>

#include "csv_writer.h"
#include "json_writer.h"
#include "numbertext.h"

namespace {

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

void writeProperties(JsonWriter& json, const Feature& feature) {
  json.beginObject();
  json.key("kind");
  json.string(nameOf(feature.kind));
  json.key("map");
  json.integer(static_cast<int64_t>(feature.input->index));
  json.key("file");
  json.string(nameOfInput(feature.input->file));
  const std::pair<const char*, const std::optional<size_t>&> indices[] = {
      {"path", feature.path}, {"pond", feature.pond}, {"vertex", feature.vertex}};
  for (const auto& [name, index] : indices) {
    if (!index) continue;
    json.key(name);
    json.integer(static_cast<int64_t>(*index));
  }
  const std::pair<const char*, const std::optional<double>&> measures[] = {
      {"length", feature.length}, {"area", feature.area}, {"perimeter", feature.perimeter}};
  for (const auto& [name, measure] : measures) {
    if (!measure) continue;
    json.key(name);
    json.number(*measure);
  }
  if (feature.amountVertices) {
    json.key("vertices");
    json.integer(static_cast<int64_t>(*feature.amountVertices));
  }
  if (feature.distance) {
    json.key("distance");
    json.number(*feature.distance);
    json.key("text");
    json.string(realText(*feature.distance));
  }
  if (feature.exact) {
    json.key("exact");
    json.number(*feature.exact);
  }
  json.endObject();
}

void appendGeoJsonFeature(std::string& out, const Feature& feature, const Placement& placement) {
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

constexpr std::string_view kWktHeader = "kind\tmap\tfile\tpath\tpond\tvertex\tlength\tdistance\ttext\twkt\n";

// A field of the tab-separated prefix, escaped as TSV has it.
void appendField(std::string& out, std::string_view text) {
  appendTsvField(out, text);
  out += '\t';
}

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
  const auto index = [](const std::optional<size_t>& value) { return value ? std::to_string(*value) : ""; };
  const auto number = [](const std::optional<double>& value) {
    std::string text;
    if (value && std::isfinite(*value)) appendShortest(text, *value);
    return text;
  };
  appendField(out, nameOf(feature.kind));
  appendField(out, std::to_string(feature.input->index));
  appendField(out, nameOfInput(feature.input->file));
  appendField(out, index(feature.path));
  appendField(out, index(feature.pond));
  appendField(out, index(feature.vertex));
  appendField(out, number(feature.length));
  appendField(out, number(feature.distance));
  appendField(out, feature.distance && std::isfinite(*feature.distance) ? realText(*feature.distance) : "");
  out += kShapes[static_cast<size_t>(feature.shape)];
  appendWktPoints(out, feature.points, placement);
  out += feature.shape == Shape::kPolygon ? "))\n" : ")\n";
}

}  // namespace

std::string textDocumentOf(const std::vector<MapInput>& inputs, TextFormat format,
                           const std::vector<Layer>& layers, const Placement& placement) {
  const bool vertices = std::find(layers.begin(), layers.end(), Layer::kVertices) != layers.end();
  std::string out(format == TextFormat::kWkt ? kWktHeader : "{\"type\":\"FeatureCollection\",\"features\":[");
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
