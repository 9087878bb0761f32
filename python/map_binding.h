// The Python module's maps: a Map of the library read from a file, bytes
// or numpy arrays, and given back as numpy arrays; and the reader's errors
// as Python's (MapError, OSError, MemoryError).
#ifndef PONDMAP_PYTHON_MAP_BINDING_H_
#define PONDMAP_PYTHON_MAP_BINDING_H_

#include <pybind11/pybind11.h>

#include <optional>
#include <string>
#include <vector>

#include "common/map_inputs.h"
#include "lib/map_model.h"

namespace pondmap::python {

// A map and the file it came from ("<bytes>", "<arrays>" where none).
struct PyMap {
  Map map;
  std::string file;
};

// Register MapError (and the translation of the reader's stops into it),
// Map, read and read_many on `module`.
void bindMaps(pybind11::module_& module);

// The path `source` names (a str or an os.PathLike), as the file system
// takes it: encoded as Python encodes file names, so that a name that is
// not UTF-8 (held in a str with surrogateescape) names its file.
std::string pathOf(const pybind11::handle& source);

// `path` as Python shows a file name: decoded as Python decodes file
// names, a byte that is not UTF-8 kept with surrogateescape.
pybind11::str fileNameOf(const std::string& path);

// What a function that reads a map is given: a path (str, bytes or
// os.PathLike, as open() takes it), or a binary file object, whose bytes
// are the map's text, named "<bytes>" in messages.
struct MapSource {
  std::string path;                 // empty for text
  std::optional<std::string> text;  // the bytes a file object gave
};
MapSource sourceOf(const pybind11::handle& source);

// The map that `source` is: a Map, or what read() takes (a path or bytes).
PyMap mapOf(const pybind11::object& source);

// `maps` as the work below takes maps given, numbered by their place as the
// command line numbers the maps it is given.
std::vector<MapInput> inputsOf(const std::vector<PyMap>& maps);

}  // namespace pondmap::python

#endif  // PONDMAP_PYTHON_MAP_BINDING_H_
