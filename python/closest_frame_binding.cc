/*
 * Turns maps from Python into typed columns: closestTable measures the maps on several threads,
 * has closest::fillTableRow write a row per map through ColumnsRow, and then copies the columns
 * into numpy arrays. The Python lock is released for the measuring and the filling, and held where
 * Python objects are read or made. Columns are matched by position with closest::tableColumns(),
 * so a row has to give each column exactly one value.
 */
#include "python/closest_frame_binding.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>
#include <string>
#include <vector>

#include "closest/closest_result.h"
#include "closest/closest_table.h"
#include "lib/distance.h"
#include "python/pairs_binding.h"
#include "python/threads.h"

namespace pondmap::python {

namespace py = pybind11;

namespace {

using closest::TableColumn;

// A column of closest's table as typed values: integers with where they are
// missing, numbers with NaN, texts.
struct TypedColumn {
  // Only the vectors of the column's kind are filled; missing runs parallel to integers.
  std::vector<int64_t> integers;
  std::vector<bool> missing;
  std::vector<double> numbers;
  std::vector<std::string> texts;
};

// Takes a row's fields into the columns, in order.
class ColumnsRow : public closest::TableRowSink {
 public:
  // at_ only moves forward, so a ColumnsRow serves one row.
  explicit ColumnsRow(std::vector<TypedColumn>& columns) : columns_(columns) {}

  void text(std::string_view value) override { columns_[at_++].texts.emplace_back(value); }
  void integer(int64_t value) override {
    TypedColumn& column = columns_[at_++];
    column.integers.push_back(value);
    column.missing.push_back(false);
  }
  void number(double value) override {
    columns_[at_++].numbers.push_back(value == kNoPairDistance ? std::nan("") : value);
  }
  // Adds a placeholder of the column's own kind, so that all columns stay equally long. An integer
  // has no NaN, so it gets 0 and is marked in missing.
  void empty(size_t amount) override {
    for (size_t i = 0; i < amount; ++i) {
      TypedColumn& column = columns_[at_];
      switch (closest::tableColumns()[at_++].kind) {
        case TableColumn::Kind::kText:
          column.texts.emplace_back();
          break;
        case TableColumn::Kind::kInteger:
          column.integers.push_back(0);
          column.missing.push_back(true);
          break;
        case TableColumn::Kind::kNumber:
          column.numbers.push_back(std::nan(""));
          break;
      }
    }
  }

 private:
  std::vector<TypedColumn>& columns_;
  size_t at_ = 0;
};

// Each map's closest pairs, the maps shared among `threads` threads.
std::vector<MapClosest> closestOfAll(const std::vector<PyMap>& maps, size_t threads) {
  std::vector<MapClosest> found(maps.size());
  // Each range from first up to end fills its own elements of found, which already has its full
  // size, so nothing is reallocated while threads write.
  shareOut(maps.size(), threads, [&](size_t first, size_t end) {
    for (size_t m = first; m < end; ++m) found[m] = findClosest(maps[m].map);
  });
  return found;
}

py::tuple closestTable(const py::object& given, const py::object& threadsAsked) {
  std::optional<std::vector<PyMap>> many = manyMapsOf(given);
  const std::vector<PyMap> maps = many ? std::move(*many) : std::vector<PyMap>{mapOf(given)};
  const size_t threads = threadsOf(threadsAsked);
  std::vector<TypedColumn> columns(closest::tableColumns().size());
  {
    // The block ends before the dictionaries are made, as that needs the lock back.
    const py::gil_scoped_release released;
    const std::vector<MapClosest> found = closestOfAll(maps, threads);
    for (size_t m = 0; m < maps.size(); ++m) {
      ColumnsRow row(columns);
      closest::fillTableRow(row, {{maps[m].file, maps[m].map, m, ""}, found[m]});
    }
  }
  py::dict table, missing;
  for (size_t i = 0; i < columns.size(); ++i) {
    const TableColumn& column = closest::tableColumns()[i];
    const std::string name(column.name);
    if (column.kind == TableColumn::Kind::kText) {
      py::list texts;
      // Only the file column goes through fileNameOf; py::str needs valid UTF-8, which a file's
      // name may lack.
      for (const std::string& text : columns[i].texts)
        texts.append(name == "file" ? fileNameOf(text) : py::str(text));
      table[name.c_str()] = py::module_::import("numpy").attr("array")(texts, "object");
    } else if (column.kind == TableColumn::Kind::kNumber) {
      // Given no owner, the array copies the numbers, so it can outlive columns.
      table[name.c_str()] =
          py::array_t<double>(static_cast<py::ssize_t>(columns[i].numbers.size()), columns[i].numbers.data());
    } else {
      table[name.c_str()] = py::array_t<int64_t>(static_cast<py::ssize_t>(columns[i].integers.size()),
                                                 columns[i].integers.data());
      py::array_t<bool> mask(static_cast<py::ssize_t>(columns[i].missing.size()));
      // std::vector<bool> packs its values into bits and has no data() to copy from, so the mask
      // is filled one by one.
      for (size_t r = 0; r < columns[i].missing.size(); ++r) mask.mutable_at(r) = columns[i].missing[r];
      missing[name.c_str()] = mask;
    }
  }
  return py::make_tuple(table, missing);
}

}  // namespace

void bindClosestFrame(py::module_& module) {
  module.def("closest_table", &closestTable, py::arg("maps"), py::kw_only(), py::arg("threads") = py::none(),
             "closest_frame()'s columns: a dict of numpy arrays by column, and for each integer column the "
             "mask of its rows without a value.");
}

}  // namespace pondmap::python
