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
#include "python/threads.h"

namespace pondmap::python {

namespace py = pybind11;

namespace {

// closest's JSON of one map, with its `top` nearest pairs by `by`.
std::string closestText(const PyMap& map, size_t top, DistanceKind by) {
  std::string text;
  closest::MapResult result{
      {map.file, map.map, 0, ""}, findClosest(map.map), closest::topPairs(map.map, top, by), std::nullopt};
  if (top > 0) result.by = by;
  JsonWriter json(text);
  closest::writeMapJson(json, result);
  return text;
}

// closest's JSON as Python objects: the same numbers to the bit, since
// JSON's shortest round-trip text reads back as the double written.
py::dict fromJson(const std::string& text) {
  py::dict found = py::module_::import("json").attr("loads")(text);
  found.attr("pop")("index");
  return found;
}

py::dict closestJson(const PyMap& map, size_t top, DistanceKind by) {
  std::string text;
  {
    const py::gil_scoped_release released;
    text = closestText(map, top, by);
  }
  return fromJson(text);
}

// The k nearest pairs of each map, one list of them all in the maps' order,
// each pair with its map's place and file first; measured on `threads`
// threads.
py::list topOfMany(const std::vector<PyMap>& maps, size_t k, DistanceKind by, size_t threads) {
  std::vector<std::string> texts(maps.size());
  {
    const py::gil_scoped_release released;
    shareOut(maps.size(), threads, [&](size_t first, size_t end) {
      for (size_t m = first; m < end; ++m) texts[m] = closestText(maps[m], k, by);
    });
  }
  py::list pairs;
  for (size_t m = 0; m < maps.size() && k > 0; ++m) {
    const py::dict found = fromJson(texts[m]);
    const py::list nearest = found["top"]["pairs"];
    for (const py::handle pair : nearest) {
      py::dict row;
      row["map"] = m;
      row["file"] = fileNameOf(maps[m].file);
      for (const auto& [key, value] : pair.cast<py::dict>()) row[key] = value;
      pairs.append(row);
    }
  }
  return pairs;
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
      [](const py::object& given, size_t k, const std::string& by, const py::object& threads) -> py::object {
        const DistanceKind kind = distanceKindOf(by);
        if (std::optional<std::vector<PyMap>> many = manyMapsOf(given))
          return topOfMany(*many, k, kind, threadsOf(threads));
        const py::dict found = closestJson(mapOf(given), k, kind);
        return k > 0 ? py::object(found["top"]["pairs"]) : py::list();
      },
      py::arg("map"), py::arg("k"), py::arg("by") = "h", py::kw_only(), py::arg("threads") = py::none(),
      "The k nearest pairs of the map by h, h_exact or d_segment, nearest first (equals in ponddist's "
      "order), as closest --top has them; of a list or other iterable of maps, each map's, one list in the "
      "maps' order, each pair with its map (its place in the list) and file first.");
}

}  // namespace pondmap::python
