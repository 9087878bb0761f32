#include "export_command.h"

#include <cmath>

#include "export_features.h"
#include "json_writer.h"
#include "numbertext.h"

namespace {

// ---- GeoJSON ----

void writeCoordinates(JsonWriter& json, const Feature& feature) {
  const auto position = [&json](const PlanePoint& point) { json.pair(point.x, point.y); };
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
  if (feature.length) {
    json.key("length");
    json.number(*feature.length);
  }
  if (feature.distance) {
    json.key("distance");
    json.number(*feature.distance);
    json.key("text");
    json.string(realText(*feature.distance));
  }
  json.endObject();
}

void appendGeoJsonFeature(std::string& out, const Feature& feature) {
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
  writeCoordinates(json, feature);
  json.endObject();
  json.key("properties");
  writeProperties(json, feature);
  json.endObject();
}

// ---- WKT ----

constexpr std::string_view kWktHeader = "kind\tmap\tfile\tpath\tpond\tvertex\tlength\tdistance\ttext\twkt\n";

// A field of the tab-separated prefix: a tab, a line end and a backslash
// escaped, as the text format of PostgreSQL's COPY has them.
void appendField(std::string& out, std::string_view text) {
  for (const char ch : text) {
    if (ch == '\t') {
      out += "\\t";
    } else if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\r') {
      out += "\\r";
    } else if (ch == '\\') {
      out += "\\\\";
    } else {
      out += ch;
    }
  }
  out += '\t';
}

void appendWktPoints(std::string& out, const std::vector<PlanePoint>& points) {
  for (size_t i = 0; i < points.size(); ++i) {
    if (i > 0) out += ", ";
    appendShortest(out, points[i].x);
    out += ' ';
    appendShortest(out, points[i].y);
  }
}

void appendWktFeature(std::string& out, const Feature& feature) {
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
  appendField(out, feature.distance ? realText(*feature.distance) : "");
  out += kShapes[static_cast<size_t>(feature.shape)];
  appendWktPoints(out, feature.points);
  out += feature.shape == Shape::kPolygon ? "))\n" : ")\n";
}

}  // namespace

std::string exportMaps(const std::vector<MapInput>& inputs, ExportFormat format, bool withVertices) {
  std::string out(format == ExportFormat::kWkt ? kWktHeader
                                               : "{\"type\":\"FeatureCollection\",\"features\":[");
  bool first = true;
  for (const MapInput& input : inputs) {
    for (const Feature& feature : featuresOf(input, withVertices)) {
      if (format == ExportFormat::kWkt) {
        appendWktFeature(out, feature);
        continue;
      }
      out += first ? "\n" : ",\n";  // a feature a line, for people and line tools
      appendGeoJsonFeature(out, feature);
      first = false;
    }
  }
  if (format == ExportFormat::kGeoJson) out += "\n]}\n";
  return out;
}
