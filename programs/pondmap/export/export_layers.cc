/*
 * Turns features into rows for the writers: layerOf gives a feature its layer, fieldsOf gives that
 * layer's table of fields, and valuesOf runs the table over the feature. Layer names are read and
 * printed through one array whose positions are the Layer values. The last functions test a
 * Placement against the grid or against the maps' own points. Nothing here keeps state, and a
 * path's or vertex's coordinates are looked up through the feature's `input` pointer, so the maps
 * must outlive the features.
 */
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

// Indexed by Layer's value, so the order must be the enum's: nameOf casts a Layer to an index
// here, and layersNamed casts an index back. A name out of place would label one layer as another.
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

// Marks the named layers in `chosen`, then reads the marks by index, which gives the enum's order
// and drops repeats: "closest,paths,closest" marks 4 and 0 and returns kPaths, kClosest. The first
// unknown name ends the reading, and `error` is written only then.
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
  // Position 3 lies between kPondOutlines and kClosest, which keeps the enum's order, the one
  // layersNamed gives too.
  if (withVertices) layers.insert(layers.begin() + 3, Layer::kVertices);
  return layers;
}

Layer layerOf(const Feature& feature) {
  switch (feature.kind) {
    case FeatureKind::kPath:
      return Layer::kPaths;
    case FeatureKind::kPond:
      // The shape decides here, not the kind alone: a pond with one distinct vertex is a Point and
      // goes with the outlines, as the LineStrings do.
      return feature.shape == Shape::kPolygon ? Layer::kPonds : Layer::kPondOutlines;
    case FeatureKind::kVertex:
      return Layer::kVertices;
    case FeatureKind::kClosest:
      break;
  }
  return Layer::kClosest;
}

namespace {

FieldValue whole(const std::optional<size_t>& value) {
  return value ? FieldValue(static_cast<int64_t>(*value)) : FieldValue();
}

// A vertex to which no path gives a distance holds NaN, so its h comes out as no value rather than
// as a number.
FieldValue real(const std::optional<double>& value) {
  return value && !std::isnan(*value) ? FieldValue(*value) : FieldValue();
}

// The index is not checked: `path` must be set, as it is for a path's feature. vertexOf likewise
// needs both `pond` and `vertex`.
const Path& pathOf(const Feature& feature) { return feature.input->map.paths[*feature.path]; }
const Coordinate& vertexOf(const Feature& feature) {
  return feature.input->map.ponds[*feature.pond].vertices[*feature.vertex];
}

constexpr auto kWhole = ColumnType::kWholeNumber;
constexpr auto kReal = ColumnType::kReal;
constexpr auto kText = ColumnType::kText;

// The two fields every layer starts with: the map's number, as the command
// line numbers the maps given, and its file.
constexpr LayerField kMapField = {
    "map", kWhole, [](const Feature& f) { return FieldValue(static_cast<int64_t>(f.input->index)); }};
constexpr LayerField kFileField = {"file", kText,
                                   [](const Feature& f) { return FieldValue(nameOfInput(f.input->file)); }};

constexpr LayerField kPathField = {"path", kWhole, [](const Feature& f) { return whole(f.path); }};
constexpr LayerField kPondField = {"pond", kWhole, [](const Feature& f) { return whole(f.pond); }};
constexpr LayerField kVertexField = {"vertex", kWhole, [](const Feature& f) { return whole(f.vertex); }};
constexpr LayerField kVerticesField = {"vertices", kWhole,
                                       [](const Feature& f) { return whole(f.amountVertices); }};
constexpr LayerField kPerimeterField = {"perimeter", kReal,
                                        [](const Feature& f) { return real(f.perimeter); }};
constexpr LayerField kHeightField = {"h", kReal, [](const Feature& f) { return real(f.distance); }};

// The test compares the manual with these tables, so a field added, renamed or moved here must
// change there too. The lambdas capture nothing, which lets them be plain function pointers in a
// constexpr table.
constexpr LayerField kPathFields[] = {
    kMapField,
    kFileField,
    kPathField,
    {"x1", kWhole, [](const Feature& f) { return FieldValue(int64_t{pathOf(f).start.x}); }},
    {"y1", kWhole, [](const Feature& f) { return FieldValue(int64_t{pathOf(f).start.y}); }},
    {"x2", kWhole, [](const Feature& f) { return FieldValue(int64_t{pathOf(f).end.x}); }},
    {"y2", kWhole, [](const Feature& f) { return FieldValue(int64_t{pathOf(f).end.y}); }},
    {"length", kReal, [](const Feature& f) { return real(f.length); }},
};
constexpr LayerField kPondFields[] = {
    kMapField,
    kFileField,
    kPondField,
    kVerticesField,
    {"area", kReal, [](const Feature& f) { return real(f.area); }},
    kPerimeterField,
};
// An outline that is no simple ring encloses no area to speak of.
constexpr LayerField kOutlineFields[] = {kMapField, kFileField, kPondField, kVerticesField, kPerimeterField};
constexpr LayerField kVertexFields[] = {
    kMapField,
    kFileField,
    kPondField,
    kVertexField,
    {"x", kWhole, [](const Feature& f) { return FieldValue(int64_t{vertexOf(f).x}); }},
    {"y", kWhole, [](const Feature& f) { return FieldValue(int64_t{vertexOf(f).y}); }},
    kHeightField,
    kPathField,
};
// Unlike h, `text` dereferences `distance` untested, so this table is for closest pairs alone,
// which become features only where their distance is finite.
constexpr LayerField kClosestFields[] = {
    kMapField,
    kFileField,
    kPathField,
    kPondField,
    kVertexField,
    kHeightField,
    {"h_exact", kReal, [](const Feature& f) { return real(f.exact); }},
    {"text", kText, [](const Feature& f) { return FieldValue(realText(*f.distance)); }},
};

}  // namespace

// The spans view arrays that last as long as the program, so a caller may keep them. kPairs is not
// to be asked for: it would reach the default and get kClosest's fields.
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

// `layer` must be the one layerOf gives for this feature: kPathFields on a pond would dereference
// an empty `path`.
std::vector<FieldValue> valuesOf(const Feature& feature, Layer layer) {
  std::vector<FieldValue> values;
  for (const LayerField& field : fieldsOf(layer)) values.push_back(field.valueOf(feature));
  return values;
}

// Four corners stand for the whole grid, since a placed coordinate is furthest out at one end of
// its axis. With the origin at 0,0 and a cell of 1e307, -128 * 1e307 overflows to minus infinity,
// and (-128, -128), the first corner tried, is named.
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
      // Steps along one axis with the other coordinate at 0, and compares only the axis stepped
      // along. With X = 1e16 and a cell of 1, the doubles lie 2 apart, so 1e16 - 127 rounds to
      // 1e16 - 128, where -128 already lies, and x is reported.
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
    // Negating "within" makes a NaN count as past, since its comparisons are false. The limits
    // themselves pass: a latitude of 90 is within, 90.5 is not.
    return !(std::abs(at.x) <= 180 && std::abs(at.y) <= 90);
  };
  for (const MapInput& input : inputs) {
    std::vector<Coordinate> points;
    for (const Path& path : input.map.paths) points.insert(points.end(), {path.start, path.end});
    for (const Pond& pond : input.map.ponds)
      points.insert(points.end(), pond.vertices.begin(), pond.vertices.end());
    const auto found = std::find_if(points.begin(), points.end(), past);
    // Path ends are listed before pond vertices, so within a map they are found first. The point
    // is copied out of the local list, but `input` points into `inputs`, which must outlive the
    // result.
    if (found != points.end()) return PlacedPoint{&input, *found};
  }
  return std::nullopt;
}

}  // namespace pondmap::export_
