#include "python/map_binding.h"

#include <fcntl.h>
#include <pybind11/numpy.h>
#include <pybind11/stl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "common/failure.h"
#include "common/map_inputs.h"
#include "lib/fatal.h"
#include "lib/parse.h"

namespace pondmap::python {

namespace py = pybind11;

namespace {

constexpr int64_t kMostInLine = 127;  // the most paths, ponds or vertices a count says

py::object& mapError() {
  static py::object type;
  return type;
}

// An int8 array of `rows` rows of `columns`, owned by the array.
py::array_t<int8_t> coordinateArray(size_t rows, size_t columns) {
  return py::array_t<int8_t>({static_cast<py::ssize_t>(rows), static_cast<py::ssize_t>(columns)});
}

py::array_t<int8_t> pathsOf(const Map& map) {
  py::array_t<int8_t> paths = coordinateArray(map.paths.size(), 4);
  auto at = paths.mutable_unchecked<2>();
  for (size_t i = 0; i < map.paths.size(); ++i) {
    const Path& path = map.paths[i];
    const int64_t values[] = {path.start.x, path.start.y, path.end.x, path.end.y};
    for (py::ssize_t j = 0; j < 4; ++j) at(static_cast<py::ssize_t>(i), j) = static_cast<int8_t>(values[j]);
  }
  return paths;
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
    ponds.append(vertices);
  }
  return ponds;
}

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

// A map from arrays, checked as the reader checks a file: at most 127
// paths, ponds and vertices a pond, every coordinate in -128..127.
PyMap mapFromArrays(const py::object& paths, const py::object& ponds) {
  PyMap made{{}, "<arrays>"};
  for (const auto& row : rowsOf(paths, 4, "paths"))
    made.map.paths.push_back({{row[0], row[1]}, {row[2], row[3]}});
  if (py::len(ponds) > static_cast<size_t>(kMostInLine)) refuse("more ponds than a count holds (127)");
  for (const py::handle pond : ponds) {
    Pond& made_pond = made.map.ponds.emplace_back();
    for (const auto& row : rowsOf(pond, 2, "a pond's vertices"))
      made_pond.vertices.push_back({row[0], row[1]});
  }
  return made;
}

// Read the file at `path`: opened here, so that a file that cannot be
// opened is Python's OSError (FileNotFoundError and its kin), then read
// without the GIL.
PyMap readPath(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, fileNameOf(path).ptr());
    throw py::error_already_set();
  }
  struct stat status = {};
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(fd);
    errno = EISDIR;  // a folder opens, but holds no map: IsADirectoryError, as open() raises
    PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, fileNameOf(path).ptr());
    throw py::error_already_set();
  }
  PyMap read{{}, path};
  try {
    const py::gil_scoped_release released;
    read.map = parseMapFromDescriptor(fd, path);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  return read;
}

PyMap readSource(const py::object& source) {
  MapSource given = sourceOf(source);
  if (!given.text) return readPath(given.path);
  const py::gil_scoped_release released;
  return {readMapBytes(*given.text, "<bytes>"), "<bytes>"};
}

py::list readMany(const py::object& sources) {
  std::vector<std::string> names;
  if (py::isinstance<py::str>(sources) || py::hasattr(sources, "__fspath__")) {
    names.push_back(pathOf(sources));
  } else {
    for (const py::handle source : sources) names.push_back(pathOf(source));
  }
  py::list maps;
  for (const std::string& file : mapFilesOf(names, std::nullopt)) {
    // Ctrl-C between two maps, not after the last of thousands.
    if (PyErr_CheckSignals() != 0) throw py::error_already_set();
    maps.append(readPath(file));
  }
  return maps;
}

void translateStops() {
  // By value, as pybind11's translator type has it.
  py::register_exception_translator(
      [](std::exception_ptr thrown) {  // NOLINT(performance-unnecessary-value-param)
        try {
          if (thrown) std::rethrow_exception(thrown);
        } catch (const FatalStopError& stop) {
          py::object error = mapError()(stop.text());
          error.attr("file") = stop.file.empty() ? py::none() : py::object(fileNameOf(stop.file));
          error.attr("line") = stop.line > 0 ? py::object(py::int_(stop.line)) : py::none();
          error.attr("message") = stop.message;
          PyErr_SetObject(mapError().ptr(), error.ptr());
        } catch (const PondmapFailure& failure) {
          // With an errno, OSError picks its kind (FileNotFoundError, ...)
          // as open() would; without, the request itself was wrong.
          const py::object error =
              failure.systemError() != 0
                  ? py::reinterpret_borrow<py::object>(PyExc_OSError)(failure.systemError(), failure.what())
                  : py::reinterpret_borrow<py::object>(PyExc_ValueError)(failure.what());
          PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
        }
      });
}

}  // namespace

MapSource sourceOf(const py::handle& source) {
  const bool path = py::isinstance<py::str>(source) || py::isinstance<py::bytes>(source) ||
                    py::hasattr(source, "__fspath__");
  if (path || !py::hasattr(source, "read")) return {pathOf(source), std::nullopt};
  const py::object text = source.attr("read")();
  if (!py::isinstance<py::bytes>(text)) {
    throw py::type_error("a file object of a map must be opened in binary mode (\"rb\"): it gave " +
                         std::string(py::str(py::type::of(text).attr("__name__"))));
  }
  return {"", text.cast<std::string>()};
}

std::string pathOf(const py::handle& source) {
  return py::module_::import("os").attr("fsencode")(source).cast<std::string>();
}

py::str fileNameOf(const std::string& path) {
  return py::reinterpret_steal<py::str>(
      PyUnicode_DecodeFSDefaultAndSize(path.data(), static_cast<Py_ssize_t>(path.size())));
}

PyMap mapOf(const py::object& source) {
  if (py::isinstance<PyMap>(source)) return source.cast<PyMap>();
  return readSource(source);
}

void bindMaps(py::module_& module) {
  mapError() = py::reinterpret_borrow<py::object>(PyErr_NewExceptionWithDoc(
      "pondmap.MapError",
      "A map that cannot be read: ponddist would stop on it. str() is ponddist's message; file, line "
      "(from 1, or None) and message say where and what.",
      PyExc_ValueError, nullptr));
  module.attr("MapError") = mapError();
  translateStops();
  py::class_<PyMap>(module, "Map", "A map: paths from a start to an end point, and ponds of vertices.")
      .def(py::init(&mapFromArrays), py::arg("paths") = py::tuple(), py::arg("ponds") = py::list(),
           "A map from arrays: paths an (n, 4) array of x1, y1, x2, y2, ponds a list of (k, 2) arrays of x, "
           "y; "
           "checked as the reader checks a file (MapError otherwise).")
      .def_property_readonly(
          "paths", [](const PyMap& m) { return pathsOf(m.map); },
          "The paths, an (n, 4) int8 array: x1, y1, x2, y2.")
      .def_property_readonly(
          "ponds", [](const PyMap& m) { return pondsOf(m.map); },
          "The ponds, a list of (k, 2) int8 arrays: x, y.")
      .def_property_readonly(
          "file", [](const PyMap& m) { return fileNameOf(m.file); },
          "The file the map came from, as os.fsdecode gives its name.")
      .def("__repr__", [](const PyMap& m) {
        return py::str("<pondmap.Map {}: {} paths, {} ponds>")
            .format(fileNameOf(m.file), m.map.paths.size(), m.map.ponds.size());
      });
  module.def(
      "read", &readSource, py::arg("source"),
      "Read a map file (a path: str, bytes or os.PathLike, as open() takes it; or a binary file object, such "
      "as io.BytesIO of a map's bytes), exactly as ponddist reads it. MapError where ponddist "
      "would stop, OSError where the file cannot be opened.");
  module.def("read_many", &readMany, py::arg("sources"),
             "Read maps: a path, a folder (its *.map files below, in byte order), or several of these.");
}

}  // namespace pondmap::python
