#include "python/results_binding.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "closest/closest_json.h"
#include "closest/top_pairs.h"
#include "common/pair_columns.h"
#include "lib/formats/json_writer.h"
#include "lib/pair_order.h"
#include "python/map_binding.h"

namespace pondmap::python {

namespace py = pybind11;

namespace {

DistanceKind distanceKindOf(const std::string& by) {
  const std::optional<DistanceKind> kind = distanceKindNamed(by);
  if (!kind) throw py::value_error("by: " + by + " is no distance; h, h_exact or d_segment");
  return *kind;
}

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

// A column's values, owned by the numpy array handed over, not copied.
template <typename T>
py::array_t<T> arrayOf(std::vector<T>&& values) {
  auto* owned = new std::vector<T>(std::move(values));
  const py::capsule free(owned, [](void* data) { delete static_cast<std::vector<T>*>(data); });
  return py::array_t<T>(static_cast<py::ssize_t>(owned->size()), owned->data(), free);
}

struct ColumnValues {
  std::vector<int64_t> wholes;
  std::vector<double> reals;
  size_t files = 0;  // for the file column: how many rows
};

// The values of the pairs of `pairs` into the rows from `row` on of
// `values`, sized for them.
void fillRows(MapPairs pairs, const std::vector<Column>& columns, const std::vector<ColumnType>& types,
              size_t row, std::vector<ColumnValues>& values) {
  for (const MapPair& pair : pairs) {
    PairValues measured(pair);
    for (size_t i = 0; i < columns.size(); ++i) {
      if (types[i] == ColumnType::kWholeNumber) values[i].wholes[row] = *wholeNumberOf(columns[i], 0, pair);
      if (types[i] == ColumnType::kReal) values[i].reals[row] = realOf(columns[i], measured);
    }
    ++row;
  }
}

// Every pair of `map`, a value per column a row, the paths shared among the
// processors there are: the rows of a path are known before it is measured.
std::vector<ColumnValues> measureAll(const Map& map, const std::vector<Column>& columns) {
  std::vector<ColumnValues> values(columns.size());
  std::vector<ColumnType> types;
  const size_t vertices = amountVertices(map), pairs = map.paths.size() * vertices;
  for (size_t i = 0; i < columns.size(); ++i) {
    types.push_back(infoOf(columns[i]).type);
    if (types[i] == ColumnType::kWholeNumber) values[i].wholes.resize(pairs);
    if (types[i] == ColumnType::kReal) values[i].reals.resize(pairs);
    if (types[i] == ColumnType::kText) values[i].files = pairs;
  }
  const size_t paths = map.paths.size();
  const size_t threads =
      std::clamp<size_t>(std::thread::hardware_concurrency(), 1, std::max<size_t>(paths, 1));
  std::vector<std::jthread> workers;
  for (size_t t = 1; t < threads; ++t) {
    const size_t first = paths * t / threads, end = paths * (t + 1) / threads;
    try {
      workers.emplace_back(
          [&, first, end] { fillRows(MapPairs(map, first, end), columns, types, first * vertices, values); });
    } catch (const std::system_error&) {
      fillRows(MapPairs(map, first, end), columns, types, first * vertices, values);  // no thread to be had
    }
  }
  fillRows(MapPairs(map, 0, paths / threads), columns, types, 0, values);
  workers.clear();  // every row made before the columns are handed over
  return values;
}

// The pairs within `limit` by `by`, a value per column a row.
std::vector<ColumnValues> measureWithin(const Map& map, const std::vector<Column>& columns, double limit,
                                        DistanceKind by) {
  std::vector<ColumnValues> values(columns.size());
  for (const MapPair& pair : MapPairs(map)) {
    PairValues measured(pair);
    if (!(measured.distance(by) <= limit)) continue;
    for (size_t i = 0; i < columns.size(); ++i) {
      if (infoOf(columns[i]).type == ColumnType::kText) {
        ++values[i].files;
      } else if (const std::optional<int64_t> whole = wholeNumberOf(columns[i], 0, pair)) {
        values[i].wholes.push_back(*whole);
      } else {
        values[i].reals.push_back(realOf(columns[i], measured));
      }
    }
  }
  return values;
}

py::dict pairsOf(const py::object& source, const py::object& columnNames, std::optional<double> limit,
                 const std::string& by) {
  const PyMap map = mapOf(source);
  std::string error;
  const std::optional<std::vector<Column>> columns =
      columnNames.is_none() ? std::optional(defaultColumns())
                            : columnsNamed(py::isinstance<py::str>(columnNames)
                                               ? columnNames.cast<std::string>()
                                               : py::str(",").attr("join")(columnNames).cast<std::string>(),
                                           error);
  if (!columns) throw py::value_error("columns: " + error);
  const DistanceKind kind = distanceKindOf(by);
  std::vector<ColumnValues> values;
  {
    const py::gil_scoped_release released;
    values = limit ? measureWithin(map.map, *columns, *limit, kind) : measureAll(map.map, *columns);
  }
  py::dict table;
  for (size_t i = 0; i < columns->size(); ++i) {
    const std::string name(infoOf((*columns)[i]).name);
    const ColumnType type = infoOf((*columns)[i]).type;
    if (type == ColumnType::kText) {
      table[name.c_str()] =
          py::module_::import("numpy").attr("full")(values[i].files, fileNameOf(map.file), "object");
    } else if (type == ColumnType::kWholeNumber) {
      table[name.c_str()] = arrayOf(std::move(values[i].wholes));
    } else {
      table[name.c_str()] = arrayOf(std::move(values[i].reals));
    }
  }
  return table;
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
  module.def(
      "pairs",
      [](const py::object& map, const py::object& columns) {
        return pairsOf(map, columns, std::nullopt, "h");
      },
      py::arg("map"), py::arg("columns") = py::none(),
      "Every pair of the map in ponddist's trace order, as a dict of numpy arrays, a column each: the "
      "columns "
      "of pondmap pairs (a list or a comma-separated text; 'all' for every one). NaN where there is no "
      "value.");
  module.def(
      "within",
      [](const py::object& map, double d, const std::string& by, const py::object& columns) {
        if (!(d >= 0)) throw py::value_error("d: a distance is a number from 0 up");
        return pairsOf(map, columns, d, by);
      },
      py::arg("map"), py::arg("d"), py::arg("by") = "h", py::arg("columns") = py::none(),
      "The pairs whose distance by h, h_exact or d_segment is at most d (a NaN never is), as pairs() gives "
      "them.");
}

}  // namespace pondmap::python
