#include "python/map_arrays.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <string>
#include <vector>

#include "lib/fatal.h"
#include "lib/parse.h"

namespace pondmap::python {

namespace py = pybind11;

namespace {

constexpr int64_t kMostInLine = 127;  // the most paths, ponds or vertices a count says

// An int8 array of `rows` rows of `columns`, owned by the array.
py::array_t<int8_t> coordinateArray(size_t rows, size_t columns) {
  return py::array_t<int8_t>({static_cast<py::ssize_t>(rows), static_cast<py::ssize_t>(columns)});
}

// A copy of the map's coordinates that cannot be written: a write would
// change the copy and never the map, so it raises instead of being lost.
py::array_t<int8_t> readOnly(py::array_t<int8_t> array) {
  array.attr("setflags")(py::arg("write") = false);
  return array;
}

}  // namespace

py::array_t<int8_t> pathsOf(const Map& map) {
  py::array_t<int8_t> paths = coordinateArray(map.paths.size(), 4);
  auto at = paths.mutable_unchecked<2>();
  for (size_t i = 0; i < map.paths.size(); ++i) {
    const Path& path = map.paths[i];
    const int64_t values[] = {path.start.x, path.start.y, path.end.x, path.end.y};
    for (py::ssize_t j = 0; j < 4; ++j) at(static_cast<py::ssize_t>(i), j) = static_cast<int8_t>(values[j]);
  }
  return readOnly(std::move(paths));
}

py::list pondsOf(const Map& map) {
  py::list ponds;
  for (const Pond& pond : map.ponds) {
    py::array_t<int8_t> vertices = coordinateArray(pond.vertices.size(), 2);
    auto at = vertices.mutable_unchecked<2>();
    for (size_t i = 0; i < pond.vertices.size(); ++i) {
      at(static_cast<py::ssize_t>(i), 0) = static_cast<int8_t>(pond.vertices[i].x);
      at(static_cast<py::ssize_t>(i), 1) = static_cast<int8_t>(pond.vertices[i].y);
    }
    ponds.append(readOnly(std::move(vertices)));
  }
  return ponds;
}

namespace {

// Arrays have no file and no line: the message alone, with file and line
// None.
[[noreturn]] void refuse(const std::string& message) {
  throw FatalStopError{message, "", 0, StopKind::kOther};
}

// `rows` as an array, refused where NumPy cannot make one of it (a ragged
// list).
py::array arrayOf(const py::handle& rows, const std::string& shape) {
  try {
    return py::module_::import("numpy").attr("asarray")(rows);
  } catch (const py::error_already_set&) {
    refuse(shape);
  }
}

// `array` as whole numbers of 64 bits, refused unless every value is a
// whole number in -128..127: no float cut to an integer, no unsigned
// value wrapped, no complex part dropped.
py::array_t<int64_t> wholeNumbersOf(const py::array& array, const std::string& what) {
  const py::module_ numpy = py::module_::import("numpy");
  const char kind = array.dtype().kind();
  const std::string beyond = what + ": a coordinate that is not a whole number in -128..127";
  if (kind != 'i' && kind != 'u' && kind != 'f') refuse(beyond);
  const py::object inRange = numpy.attr("logical_and")(numpy.attr("greater_equal")(array, -128),
                                                       numpy.attr("less_equal")(array, 127));
  bool whole = numpy.attr("all")(inRange).cast<bool>();
  if (whole && kind == 'f')
    whole = numpy.attr("all")(numpy.attr("equal")(array, numpy.attr("trunc")(array))).cast<bool>();
  if (!whole) refuse(beyond);
  return array.attr("astype")(numpy.attr("int64"));
}

// The coordinates of `rows` as a map file can hold them, `columns` a row.
std::vector<std::vector<int64_t>> rowsOf(const py::handle& rows, size_t columns, const char* what) {
  const std::string shape =
      std::string(what) + " must be an (n, " + std::to_string(columns) + ") array of integers";
  const py::array given = arrayOf(rows, shape);
  // Nothing at all ([] or an (0, k) array) is no rows; a (5, 0) array is
  // five rows without their coordinates.
  if (given.size() == 0 && (given.ndim() == 1 || (given.ndim() == 2 && given.shape(0) == 0))) return {};
  if (given.ndim() != 2 || static_cast<size_t>(given.shape(1)) != columns) refuse(shape);
  if (given.shape(0) > kMostInLine) refuse(std::string("more ") + what + " than a count holds (127)");
  const py::array_t<int64_t> array = wholeNumbersOf(given, what);
  std::vector<std::vector<int64_t>> values;
  const auto at = array.unchecked<2>();
  for (py::ssize_t i = 0; i < array.shape(0); ++i) {
    std::vector<int64_t>& row = values.emplace_back();
    for (py::ssize_t j = 0; j < array.shape(1); ++j) row.push_back(at(i, j));
  }
  return values;
}

}  // namespace

// A map from arrays, checked as the reader checks a file: at most 127
// paths, ponds and vertices a pond, every coordinate in -128..127.
Map mapFromArrays(const py::object& paths, const py::object& ponds) {
  Map made;
  for (const auto& row : rowsOf(paths, 4, "paths"))
    made.paths.push_back({{row[0], row[1]}, {row[2], row[3]}});
  if (py::len(ponds) > static_cast<size_t>(kMostInLine)) refuse("more ponds than a count holds (127)");
  for (const py::handle pond : ponds) {
    Pond& made_pond = made.ponds.emplace_back();
    for (const auto& row : rowsOf(pond, 2, "a pond's vertices"))
      made_pond.vertices.push_back({row[0], row[1]});
  }
  return made;
}

}  // namespace pondmap::python
