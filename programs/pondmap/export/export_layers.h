// What export writes, by layer: each kind of feature a layer of its own,
// of one geometry type, as GIS formats want them, and the pairs as a table.
// And where the grid lies on the ground.
#ifndef PONDMAP_EXPORT_LAYERS_H_
#define PONDMAP_EXPORT_LAYERS_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/pair_columns.h"
#include "common/plane_point.h"
#include "export/export_features.h"

namespace pondmap::export_ {

enum class Layer {
  kPaths,         // LineString: each path (a path of length zero: both its points at one place)
  kPonds,         // Polygon: each pond whose outline is a simple ring
  kPondOutlines,  // LineString: each other pond's outline
  kVertices,      // Point: each vertex, with its smallest distance and the path that gives it
  kClosest,       // LineString: each map's closest pair, from the vertex to the foot
  kPairs,         // no geometry: every pair's columns, as pairs --columns all
};

std::string_view nameOf(Layer layer);

// Whether `name` is that of one of the layers above.
bool isLayerName(std::string_view name);

// The layers `list` names, comma-separated, in the order of the list above
// whatever the list's; "all" for every one. Nothing for an unknown name,
// with `error` saying which and naming the known ones.
std::optional<std::vector<Layer>> layersNamed(std::string_view list, std::string& error);

// paths, ponds, pond_outlines and closest; and the vertices, `withVertices`.
std::vector<Layer> defaultLayers(bool withVertices);

// The layer `feature` belongs to.
Layer layerOf(const Feature& feature);

// A value of a feature's field: none (NULL; a NaN is none too, which no
// format holds as a number), a whole number, a real or a text.
using FieldValue = std::variant<std::monostate, int64_t, double, std::string>;

// The fields of a layer of features (not the pairs, whose columns are
// pairs'), in order, each a row of its name, its type (of the kinds pairs'
// columns have) and how a feature's value of it is had: one table that
// every format's writer and the Python module read.
struct LayerField {
  std::string_view name;
  ColumnType type;
  FieldValue (*valueOf)(const Feature& feature);
};
std::span<const LayerField> fieldsOf(Layer layer);

// A feature's values of its layer's fields, in their order.
std::vector<FieldValue> valuesOf(const Feature& feature, Layer layer);

// Where the grid lies: a point (x, y) of a map is (X + x * SIZE, Y + y *
// SIZE) on the ground. The distances, lengths and areas stay ponddist's,
// in grid units.
struct Placement {
  double originX = 0, originY = 0, cell = 1;

  PlanePoint place(PlanePoint point) const {
    // The grid as it is, untouched to the last bit (-0 stays -0).
    if (originX == 0 && originY == 0 && cell == 1) return point;
    return {originX + point.x * cell, originY + point.y * cell};
  }
};

// Why `placement` cannot place every grid point, -128..127 both ways: the
// corner it puts past what a double holds ("the grid's point (-128, 127)
// beyond what a double holds"), whose coordinates would be written as
// infinities or nulls; nothing where it can.
std::optional<std::string> unplaceable(const Placement& placement);

// Where `placement` puts two neighbouring grid points on one point, as an
// origin too far out for the cell does (the doubles there lie further
// apart than a cell): "x", "y" or "x and y" for the axis where it does,
// nothing where every grid point keeps a place of its own.
std::optional<std::string> mergedAxes(const Placement& placement);

// A point of the maps that `placement` puts past longitude 180 or latitude
// 90, and its map; none where every point is a longitude and latitude.
struct PlacedPoint {
  const MapInput* input;
  Coordinate point;
};
std::optional<PlacedPoint> firstPastLonLat(const std::vector<MapInput>& inputs, const Placement& placement);

// What export is asked for.
struct ExportRequest {
  // As --format gave it: geojson, wkt or a GDAL driver's name, case aside;
  // empty to take the -o file's extension, else geojson.
  std::string format;
  std::string outputFile = "-";  // a folder without a slash at its end
  std::vector<Layer> layers = defaultLayers(false);
  std::optional<std::string> crs;  // an authority's code, WKT or a PROJ string
  Placement placement;
  bool intoFolder = false;  // -o was given with a slash at its end: the layers go into that folder
  bool overwrite = false;   // a dataset there may be replaced whatever else it holds
  bool update = false;      // a dataset there keeps its other layers
  // Where a FIFO's or a device's dataset is made before it is written
  // there, without a slash at its end: the front end's (the command line's
  // TMPDIR).
  std::string temporaryFolder = "/tmp";
  std::vector<std::string> datasetOptions, layerOptions;  // GDAL's creation options, NAME=VALUE
};

}  // namespace pondmap::export_

#endif  // PONDMAP_EXPORT_LAYERS_H_
