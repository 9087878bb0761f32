#include "python/results_binding.h"

#include <pybind11/stl.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "closest/closest_json.h"
#include "closest/top_pairs.h"
#include "lib/formats/json_writer.h"
#include "lib/pair_order.h"
#include "python/map_binding.h"
#include "python/pairs_binding.h"

namespace pondmap::python {

namespace py = pybind11;

namespace {

// closest's JSON of one map, as Python objects: the same numbers to the bit,
// since JSON's shortest round-trip text reads back as the double written.
py::dict closestJson(const PyMap& map, size_t top, DistanceKind by) {
  std::string text;
  {
    const py::gil_scoped_release released;
    closest::MapResult result{
        {map.file, map.map, 0, ""}, findClosest(map.map), closest::topPairs(map.map, top, by), std::nullopt};
    if (top > 0) result.by = by;
    JsonWriter json(text);
    closest::writeMapJson(json, result);
  }
  py::dict found = py::module_::import("json").attr("loads")(text);
  found.attr("pop")("index");
  return found;
}

}  // namespace

void bindResults(py::module_& module) {
  module.def(
      "closest", [](const py::object& map) { return closestJson(mapOf(map), 0, DistanceKind::kH); },
      py::arg("map"),
      "The smallest distance of the map and the pair that gives it, as pondmap closest --format json has "
      "them "
      "(text, distance, path, pond, vertex, foot, exact).");
  module.def(
      "top",
      [](const py::object& map, size_t k, const std::string& by) -> py::object {
        const py::dict found = closestJson(mapOf(map), k, distanceKindOf(by));
        return k > 0 ? py::object(found["top"]["pairs"]) : py::list();
      },
      py::arg("map"), py::arg("k"), py::arg("by") = "h",
      "The k nearest pairs of the map by h, h_exact or d_segment, nearest first (equals in ponddist's "
      "order), as "
      "closest --top has them.");
}

}  // namespace pondmap::python
