// A map as numpy arrays, and a map made from them: int8 coordinates that
// cannot be written (a copy of the map's, which a write would never reach),
// and arrays checked as the reader checks a file.
#ifndef PONDMAP_PYTHON_MAP_ARRAYS_H_
#define PONDMAP_PYTHON_MAP_ARRAYS_H_

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "lib/map_model.h"

namespace pondmap::python {

// The paths, an (n, 4) array of x1, y1, x2, y2; the ponds, a list of (k, 2)
// arrays of x, y. Read-only.
pybind11::array_t<int8_t> pathsOf(const Map& map);
pybind11::list pondsOf(const Map& map);

// A map from arrays, checked as the reader checks a file: at most 127
// paths, ponds and vertices a pond, every coordinate in -128..127; else
// FatalStopError (MapError) with the message alone.
Map mapFromArrays(const pybind11::object& paths, const pybind11::object& ponds);

}  // namespace pondmap::python

#endif  // PONDMAP_PYTHON_MAP_ARRAYS_H_
