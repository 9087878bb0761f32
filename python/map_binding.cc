#include "python/map_binding.h"

#include <fcntl.h>
#include <pybind11/numpy.h>
#include <pybind11/stl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "common/canonical_text.h"
#include "common/failure.h"
#include "common/map_inputs.h"
#include "common/report.h"
#include "lib/fatal.h"
#include "lib/parse.h"
#include "python/map_arrays.h"
#include "python/python_report.h"

namespace pondmap::python {

namespace py = pybind11;

namespace {

// Empty until bindMaps assigns it; the translator looks it up again at each throw, so it captures
// nothing.
py::object& mapError() {
  static py::object type;
  return type;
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
  // If fstat itself fails, the descriptor still goes on to the reader.
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(fd);
    // Set after close, which may change errno itself.
    errno = EISDIR;  // a folder opens, but holds no map: IsADirectoryError, as open() raises
    PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, fileNameOf(path).ptr());
    throw py::error_already_set();
  }
  PyMap read{{}, path};
  // The descriptor is closed on both ways out. When parsing throws, unwinding takes the GIL back
  // before the handler runs, so the exception reaches the translator with the GIL held.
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
  // The bytes were copied into a std::string by sourceOf, so no Python object is touched while the
  // GIL is released.
  return {readMapBytes(*given.text, "<bytes>"), "<bytes>"};
}

// The map files `sources` names, folders walked, as the command line has them.
std::vector<std::string> mapFilesOfSources(const py::object& sources) {
  std::vector<std::string> names;
  // A str is itself iterable, so it must be caught before the loop below: "ab" would otherwise
  // become the two names "a" and "b".
  if (py::isinstance<py::str>(sources) || py::hasattr(sources, "__fspath__")) {
    names.push_back(pathOf(sources));
  } else {
    for (const py::handle source : sources) names.push_back(pathOf(source));
  }
  return mapFilesOf(names, std::nullopt);
}

// read() of the file `source`, or None where the command line's -k would
// pass it over: then said as PondmapWarning in -k's words, by the same
// reading of maps.
py::object readOrPassOver(const py::object& source) {
  const std::string file = pathOf(source);
  KeptReport said;
  std::optional<MapInput> input;
  {
    const py::gil_scoped_release released;
    // "-" is a file of that name here, as read() has it, not standard input.
    MapInputs inputs({file == "-" ? "./-" : file}, true, said);
    input = inputs.next();
  }
  // At the level of the code that asked for the maps.
  WarningsReport report(2);
  said.replayTo(report);
  if (!input || !input->error.empty()) return py::none();
  return py::cast(PyMap{std::move(input->map), file});
}

// The whole list of files is settled before the first is read, and the first failure ends the call
// with no partial list.
py::list readMany(const py::object& sources) {
  py::list maps;
  for (const std::string& file : mapFilesOfSources(sources)) {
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
          py::object error = mapError()(stop.placedText());
          error.attr("file") = stop.file.empty() ? py::none() : py::object(fileNameOf(stop.file));
          error.attr("line") = stop.placeLine() > 0 ? py::object(py::int_(stop.placeLine())) : py::none();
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

// Map: its arrays, its file, how it travels to another process.
void bindMapClass(py::module_& module) {
  // The paths and ponds properties build new arrays at each access, so a caller in a loop should
  // keep the result.
  py::class_<PyMap>(module, "Map", "A map: paths from a start to an end point, and ponds of vertices.")
      .def(py::init([](const py::object& paths, const py::object& ponds) {
             return PyMap{mapFromArrays(paths, ponds), "<arrays>"};
           }),
           py::arg("paths") = py::tuple(), py::arg("ponds") = py::list(),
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
      // A map travels (pickle, multiprocessing, joblib, Dask) as its
      // canonical text, which reads back as the same map, and its name.
      .def(py::pickle(
          [](const PyMap& m) { return py::make_tuple(py::bytes(canonicalText(m.map)), py::bytes(m.file)); },
          [](const py::tuple& state) {
            if (state.size() != 2) throw py::value_error("a pickled Map holds its text and its name");
            // The name travels as bytes, not str, so one that is not UTF-8 comes back unchanged.
            const std::string name = state[1].cast<std::string>();
            return PyMap{readMapBytes(state[0].cast<std::string>(), name), name};
          }))
      .def("__repr__", [](const PyMap& m) {
        return py::str("<pondmap.Map {}: {} paths, {} ponds>")
            .format(fileNameOf(m.file), m.map.paths.size(), m.map.ponds.size());
      });
}

}  // namespace

MapSource sourceOf(const py::handle& source) {
  const bool path = py::isinstance<py::str>(source) || py::isinstance<py::bytes>(source) ||
                    py::hasattr(source, "__fspath__");
  // A path wins over a read method when an object has both. An object with neither also goes to
  // pathOf, where os.fsencode raises TypeError.
  if (path || !py::hasattr(source, "read")) return {pathOf(source), std::nullopt};
  // Reads from the object's current position and leaves closing it to the caller.
  const py::object text = source.attr("read")();
  if (!py::isinstance<py::bytes>(text)) {
    throw py::type_error("a file object of a map must be opened in binary mode (\"rb\"): it gave " +
                         std::string(py::str(py::type::of(text).attr("__name__"))));
  }
  return {"", text.cast<std::string>()};
}

std::string pathOf(const py::handle& source) {
  std::string path = py::module_::import("os").attr("fsencode")(source).cast<std::string>();
  // The system reads a name only as far as its first NUL, so another file
  // than the one named would be read (or a folder walked without end):
  // ValueError, as open() raises.
  if (path.find('\0') != std::string::npos) throw py::value_error("embedded null byte");
  return path;
}

py::str fileNameOf(const std::string& path) {
  // The decoder returns a new reference, which steal takes over without adding another.
  return py::reinterpret_steal<py::str>(
      PyUnicode_DecodeFSDefaultAndSize(path.data(), static_cast<Py_ssize_t>(path.size())));
}

PyMap mapOf(const py::object& source) {
  // The cast copies the map out of its Python object, so callers such as pairsOf can measure it
  // with the GIL released.
  if (py::isinstance<PyMap>(source)) return source.cast<PyMap>();
  return readSource(source);
}

std::vector<MapInput> inputsOf(const std::vector<PyMap>& maps) {
  std::vector<MapInput> inputs;
  inputs.reserve(maps.size());
  for (size_t m = 0; m < maps.size(); ++m) inputs.push_back({maps[m].file, maps[m].map, m, ""});
  return inputs;
}

void bindMaps(py::module_& module) {
  mapError() = py::reinterpret_borrow<py::object>(PyErr_NewExceptionWithDoc(
      "pondmap.MapError",
      "A map that cannot be read: ponddist would stop on it. str() is ponddist's message; file, line "
      "(from 1, or None) and message say where and what.",
      PyExc_ValueError, nullptr));
  module.attr("MapError") = mapError();
  translateStops();
  bindMapClass(module);
  module.def(
      "read", &readSource, py::arg("source"),
      "Read a map file (a path: str, bytes or os.PathLike, as open() takes it; or a binary file object, such "
      "as io.BytesIO of a map's bytes), exactly as ponddist reads it. MapError where ponddist "
      "would stop, OSError where the file cannot be opened.");
  module.def(
      "map_files",
      [](const py::object& sources) {
        py::list names;
        for (const std::string& file : mapFilesOfSources(sources)) names.append(fileNameOf(file));
        return names;
      },
      py::arg("sources"),
      "The map files read_many reads, in its order: folders walked for their *.map files.");
  module.def(
      "_read_or_pass_over", &readOrPassOver, py::arg("file"),
      "read() of a file, or None where it cannot be read, said as PondmapWarning as pondmap -k says it.");
  module.def("read_many", &readMany, py::arg("sources"),
             "Read maps: a path, a folder (its *.map files below, in byte order), or several of these.");
}

}  // namespace pondmap::python
