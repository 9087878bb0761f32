#include "python/layers_binding.h"

#include <pybind11/stl.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "export/export_layers.h"
#include "python/map_binding.h"
#include "python/pairs_binding.h"

namespace pondmap::python {

namespace py = pybind11;

namespace {

// export's layers, the one table of them that export writes from.
using export_::Feature;
using export_::FieldValue;
using export_::Layer;

py::object valueOf(const FieldValue& value) {
  if (const auto* whole = std::get_if<int64_t>(&value)) return py::int_(*whole);
  if (const auto* real = std::get_if<double>(&value)) return py::float_(*real);
  if (const auto* text = std::get_if<std::string>(&value))
    return fileNameOf(*text);  // a byte that is no UTF-8 kept
  return py::none();
}

// {"geometry_type", "coordinates": [[(x, y), ...], ...], FIELD: [...]} of the
// layer `name` of `source`: as export writes the layer, a feature a row.
py::dict layerTable(const py::object& source, const std::string& name) {
  std::string error;
  const std::optional<std::vector<Layer>> layers = export_::layersNamed(name, error);
  if (!layers || layers->size() != 1 || layers->front() == Layer::kPairs) {
    throw py::value_error("layer: " + name + " is none of paths, ponds, pond_outlines, vertices and closest");
  }
  const Layer layer = layers->front();
  std::optional<std::vector<PyMap>> many = manyMapsOf(source);
  const std::vector<PyMap> maps = many ? std::move(*many) : std::vector<PyMap>{mapOf(source)};
  py::dict table;
  static constexpr const char* kGeometries[] = {"LineString", "Polygon", "LineString", "Point", "LineString"};
  table["geometry_type"] = kGeometries[static_cast<size_t>(layer)];
  py::list coordinates;
  std::vector<py::list> columns(fieldsOf(layer).size());
  for (size_t m = 0; m < maps.size(); ++m) {
    // Numbered by their place, as the command line numbers the maps given.
    const MapInput input{maps[m].file, maps[m].map, m, ""};
    for (const Feature& feature : export_::featuresOf(input, layer == Layer::kVertices)) {
      if (layerOf(feature) != layer) continue;
      py::list points;
      for (const PlanePoint& point : feature.points) points.append(py::make_tuple(point.x, point.y));
      // One point twice where a line has one place (a path of length zero).
      if (layer != Layer::kVertices && feature.points.size() == 1) points.append(points[0]);
      coordinates.append(points);
      const std::vector<FieldValue> values = valuesOf(feature, layer);
      for (size_t i = 0; i < values.size(); ++i) columns[i].append(valueOf(values[i]));
    }
  }
  table["coordinates"] = coordinates;
  for (size_t i = 0; i < columns.size(); ++i)
    table[std::string(fieldsOf(layer)[i].name).c_str()] = columns[i];
  return table;
}

}  // namespace

void bindLayers(py::module_& module) {
  module.def(
      "layer", &layerTable, py::arg("map"), py::arg("name"),
      "One of export's layers of the map, or of a list of maps (paths, ponds, pond_outlines, vertices, "
      "closest) as a dict: "
      "geometry_type, coordinates (a list of points per feature) and a list per field.");
}

}  // namespace pondmap::python
