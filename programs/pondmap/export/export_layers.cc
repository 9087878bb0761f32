#include "export/export_layers.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "common/text_split.h"
#include "lib/numbertext.h"
#include "lib/quote.h"

namespace pondmap::export_ {

namespace {

constexpr std::string_view kNames[] = {"paths", "ponds", "pond_outlines", "vertices", "closest", "pairs"};

std::string knownNames() {
  std::string names;
  for (const std::string_view name : kNames) {
    if (!names.empty()) names += ',';
    names += name;
  }
  return names;
}

}  // namespace

std::string_view nameOf(Layer layer) { return kNames[static_cast<size_t>(layer)]; }

bool isLayerName(std::string_view name) {
  return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

std::optional<std::vector<Layer>> layersNamed(std::string_view list, std::string& error) {
  std::vector<bool> chosen(std::size(kNames), list == "all");
  for (const std::string_view name : list == "all" ? std::vector<std::string_view>{} : commaItemsOf(list)) {
    const auto* found = std::find(std::begin(kNames), std::end(kNames), name);
    if (found == std::end(kNames)) {
      error = joined({quoted(name), " is no layer; the layers are ", knownNames(), ", or all"});
      return std::nullopt;
    }
    chosen[static_cast<size_t>(found - std::begin(kNames))] = true;
  }
  std::vector<Layer> layers;
  for (size_t i = 0; i < chosen.size(); ++i) {
    if (chosen[i]) layers.push_back(static_cast<Layer>(i));
  }
  return layers;
}

std::vector<Layer> defaultLayers(bool withVertices) {
  std::vector<Layer> layers = {Layer::kPaths, Layer::kPonds, Layer::kPondOutlines, Layer::kClosest};
  if (withVertices) layers.insert(layers.begin() + 3, Layer::kVertices);
  return layers;
}

Layer layerOf(const Feature& feature) {
  switch (feature.kind) {
    case FeatureKind::kPath:
      return Layer::kPaths;
    case FeatureKind::kPond:
      return feature.shape == Shape::kPolygon ? Layer::kPonds : Layer::kPondOutlines;
    case FeatureKind::kVertex:
      return Layer::kVertices;
    case FeatureKind::kClosest:
      break;
  }
  return Layer::kClosest;
}

namespace {

constexpr LayerField kPathFields[] = {{"map", FieldType::kWholeNumber},  {"file", FieldType::kText},
                                      {"path", FieldType::kWholeNumber}, {"x1", FieldType::kWholeNumber},
                                      {"y1", FieldType::kWholeNumber},   {"x2", FieldType::kWholeNumber},
                                      {"y2", FieldType::kWholeNumber},   {"length", FieldType::kReal}};
constexpr LayerField kPondFields[] = {
    {"map", FieldType::kWholeNumber},      {"file", FieldType::kText}, {"pond", FieldType::kWholeNumber},
    {"vertices", FieldType::kWholeNumber}, {"area", FieldType::kReal}, {"perimeter", FieldType::kReal}};
// An outline that is no simple ring encloses no area to speak of.
constexpr LayerField kOutlineFields[] = {{"map", FieldType::kWholeNumber},
                                         {"file", FieldType::kText},
                                         {"pond", FieldType::kWholeNumber},
                                         {"vertices", FieldType::kWholeNumber},
                                         {"perimeter", FieldType::kReal}};
constexpr LayerField kVertexFields[] = {
    {"map", FieldType::kWholeNumber},  {"file", FieldType::kText},
    {"pond", FieldType::kWholeNumber}, {"vertex", FieldType::kWholeNumber},
    {"x", FieldType::kWholeNumber},    {"y", FieldType::kWholeNumber},
    {"h", FieldType::kReal},           {"path", FieldType::kWholeNumber}};
constexpr LayerField kClosestFields[] = {
    {"map", FieldType::kWholeNumber},  {"file", FieldType::kText},          {"path", FieldType::kWholeNumber},
    {"pond", FieldType::kWholeNumber}, {"vertex", FieldType::kWholeNumber}, {"h", FieldType::kReal},
    {"h_exact", FieldType::kReal},     {"text", FieldType::kText}};

FieldValue whole(const std::optional<size_t>& value) {
  return value ? FieldValue(static_cast<int64_t>(*value)) : FieldValue();
}

FieldValue real(const std::optional<double>& value) {
  return value && !std::isnan(*value) ? FieldValue(*value) : FieldValue();
}

// The fields after map and file.
std::vector<FieldValue> ownValuesOf(const Feature& feature, Layer layer) {
  const Map& map = feature.input->map;
  switch (layer) {
    case Layer::kPaths: {
      const Path& path = map.paths[*feature.path];
      return {whole(feature.path), path.start.x, path.start.y, path.end.x, path.end.y, real(feature.length)};
    }
    case Layer::kPonds:
      return {whole(feature.pond), whole(feature.amountVertices), real(feature.area),
              real(feature.perimeter)};
    case Layer::kPondOutlines:
      return {whole(feature.pond), whole(feature.amountVertices), real(feature.perimeter)};
    case Layer::kVertices: {
      const Coordinate& at = map.ponds[*feature.pond].vertices[*feature.vertex];
      return {whole(feature.pond),    whole(feature.vertex), at.x, at.y,
              real(feature.distance), whole(feature.path)};
    }
    default:
      return {whole(feature.path),    whole(feature.pond), whole(feature.vertex),
              real(feature.distance), real(feature.exact), realText(*feature.distance)};
  }
}

}  // namespace

std::span<const LayerField> fieldsOf(Layer layer) {
  switch (layer) {
    case Layer::kPaths:
      return kPathFields;
    case Layer::kPonds:
      return kPondFields;
    case Layer::kPondOutlines:
      return kOutlineFields;
    case Layer::kVertices:
      return kVertexFields;
    default:
      return kClosestFields;
  }
}

std::vector<FieldValue> valuesOf(const Feature& feature, Layer layer) {
  std::vector<FieldValue> values = {static_cast<int64_t>(feature.input->index),
                                    nameOfInput(feature.input->file)};
  for (FieldValue& value : ownValuesOf(feature, layer)) values.push_back(std::move(value));
  return values;
}

std::optional<std::string> unplaceable(const Placement& placement) {
  for (const int x : {-128, 127}) {
    for (const int y : {-128, 127}) {
      const PlanePoint placed = placement.place({static_cast<double>(x), static_cast<double>(y)});
      if (!std::isfinite(placed.x) || !std::isfinite(placed.y)) {
        return "the grid's point (" + std::to_string(x) + ", " + std::to_string(y) +
               ") beyond what a double holds";
      }
    }
  }
  return std::nullopt;
}

std::optional<std::string> mergedAxes(const Placement& placement) {
  // The doubles lie furthest apart where the placed values are largest:
  // at one end of the grid or the other.
  const auto merges = [&placement](bool alongX) {
    for (const auto& [a, b] : {std::pair{-128.0, -127.0}, std::pair{126.0, 127.0}}) {
      const PlanePoint first = placement.place(alongX ? PlanePoint{a, 0} : PlanePoint{0, a});
      const PlanePoint second = placement.place(alongX ? PlanePoint{b, 0} : PlanePoint{0, b});
      if ((alongX ? first.x == second.x : first.y == second.y)) return true;
    }
    return false;
  };
  const bool x = merges(true), y = merges(false);
  if (x && y) return "x and y";
  if (x || y) return x ? "x" : "y";
  return std::nullopt;
}

std::optional<PlacedPoint> firstPastLonLat(const std::vector<MapInput>& inputs, const Placement& placement) {
  const auto past = [&placement](const Coordinate& point) {
    const PlanePoint at = placement.place({static_cast<double>(point.x), static_cast<double>(point.y)});
    return !(std::abs(at.x) <= 180 && std::abs(at.y) <= 90);
  };
  for (const MapInput& input : inputs) {
    std::vector<Coordinate> points;
    for (const Path& path : input.map.paths) points.insert(points.end(), {path.start, path.end});
    for (const Pond& pond : input.map.ponds)
      points.insert(points.end(), pond.vertices.begin(), pond.vertices.end());
    const auto found = std::find_if(points.begin(), points.end(), past);
    if (found != points.end()) return PlacedPoint{&input, *found};
  }
  return std::nullopt;
}

}  // namespace pondmap::export_
