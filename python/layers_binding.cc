#include "python/layers_binding.h"

#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "export/export_layers.h"
#include "export/placement_warnings.h"
#include "python/map_binding.h"
#include "python/pairs_binding.h"
#include "python/python_report.h"

namespace pondmap::python {

namespace py = pybind11;

namespace {

// export's layers, the one table of them that export writes from.
using export_::Feature;
using export_::FieldValue;
using export_::Layer;
using export_::Placement;

py::object valueOf(const FieldValue& value) {
  if (const auto* whole = std::get_if<int64_t>(&value)) return py::int_(*whole);
  if (const auto* real = std::get_if<double>(&value)) return py::float_(*real);
  if (const auto* text = std::get_if<std::string>(&value))
    return fileNameOf(*text);  // a byte that is no UTF-8 kept
  return py::none();
}

// Where origin= and cell= put the grid, refused as export refuses them.
Placement placementOf(const std::pair<double, double>& origin, double cell) {
  if (!std::isfinite(origin.first) || !std::isfinite(origin.second))
    throw py::value_error("origin: two finite numbers, x and y");
  if (!std::isfinite(cell) || cell <= 0) throw py::value_error("cell: a size, a number above 0 such as 2.5");
  const Placement placement{origin.first, origin.second, cell};
  if (const std::optional<std::string> why = export_::unplaceable(placement))
    throw py::value_error("origin and cell place " + *why);
  return placement;
}

// The maps of what layer() takes: a map, or a list of them.
std::vector<PyMap> mapsOf(const py::object& source) {
  std::optional<std::vector<PyMap>> many = manyMapsOf(source);
  return many ? std::move(*many) : std::vector<PyMap>{mapOf(source)};
}

// What export warns of where a placement would be taken amiss, for a
// GeoDataFrame of `source` placed so in `crs`, as PondmapWarning, in the
// words of to_geodataframe's arguments.
void warnOfPlacement(const py::object& source, const Placement& placement,
                     const std::optional<std::string>& crs, bool crsInDegrees) {
  static constexpr export_::PlacementWords kArgumentWords{"origin", "cell", "crs", "=", true};
  const std::vector<MapInput> inputs = inputsOf(mapsOf(source));
  // At the level of to_geodataframe's caller, as a warning of its own would be.
  WarningsReport report(2);
  export_::warnOfPlacement(inputs, {placement, crs, crsInDegrees}, kArgumentWords, report);
}

// {"geometry_type", "coordinates": [[(x, y), ...], ...], "past_lon_lat",
// FIELD: [...]} of the layer `name` of `source`: as export writes the layer,
// a feature a row, placed on the ground by `placement`; past_lon_lat whether
// a point of the maps lies past longitude 180 or latitude 90 there.
py::dict layerTable(const py::object& source, const std::string& name, const Placement& placement) {
  std::string error;
  const std::optional<std::vector<Layer>> layers = export_::layersNamed(name, error);
  if (!layers || layers->size() != 1 || layers->front() == Layer::kPairs) {
    throw py::value_error("layer: " + name + " is none of paths, ponds, pond_outlines, vertices and closest");
  }
  const Layer layer = layers->front();
  const std::vector<MapInput> inputs = inputsOf(mapsOf(source));
  py::dict table;
  static constexpr const char* kGeometries[] = {"LineString", "Polygon", "LineString", "Point", "LineString"};
  table["geometry_type"] = kGeometries[static_cast<size_t>(layer)];
  py::list coordinates;
  std::vector<py::list> columns(fieldsOf(layer).size());
  for (const MapInput& input : inputs) {
    for (const Feature& feature : export_::featuresOf(input, layer == Layer::kVertices)) {
      if (layerOf(feature) != layer) continue;
      py::list points;
      for (const PlanePoint& point : feature.points) {
        const PlanePoint placed = placement.place(point);
        points.append(py::make_tuple(placed.x, placed.y));
      }
      // One point twice where a line has one place (a path of length zero).
      if (layer != Layer::kVertices && feature.points.size() == 1) points.append(points[0]);
      coordinates.append(points);
      const std::vector<FieldValue> values = valuesOf(feature, layer);
      for (size_t i = 0; i < values.size(); ++i) columns[i].append(valueOf(values[i]));
    }
  }
  table["coordinates"] = coordinates;
  table["past_lon_lat"] = export_::firstPastLonLat(inputs, placement).has_value();
  for (size_t i = 0; i < columns.size(); ++i)
    table[std::string(fieldsOf(layer)[i].name).c_str()] = columns[i];
  return table;
}

}  // namespace

void bindLayers(py::module_& module) {
  module.def(
      "layer",
      [](const py::object& maps, const std::string& name, const std::pair<double, double>& origin,
         double cell) { return layerTable(maps, name, placementOf(origin, cell)); },
      py::arg("map"), py::arg("name"), py::kw_only(), py::arg("origin") = std::pair<double, double>{0, 0},
      py::arg("cell") = 1.0,
      "One of export's layers of the map, or of a list of maps (paths, ponds, pond_outlines, vertices, "
      "closest) as a dict: geometry_type, coordinates (a list of points per feature, a grid point (x, y) "
      "at origin + (x, y) * cell as export's --origin and --cell place it), past_lon_lat (whether a point "
      "of the maps lies past longitude 180 or latitude 90 so placed) and a list per field.");
  module.def("_maps", &mapsOf, py::arg("maps"), "The maps of what layer() takes, read once, as a list.");
  module.def(
      "_warn_of_placement",
      [](const py::object& maps, const std::pair<double, double>& origin, double cell,
         const std::optional<std::string>& crs,
         bool crsInDegrees) { warnOfPlacement(maps, placementOf(origin, cell), crs, crsInDegrees); },
      py::arg("maps"), py::kw_only(), py::arg("origin"), py::arg("cell"), py::arg("crs"),
      py::arg("crs_in_degrees"),
      "to_geodataframe's warnings (PondmapWarning) of a placement a reader would take amiss, as export's.");
}

}  // namespace pondmap::python
