// The Python module's pairs: every pair of one map or of many, or those
// within a distance, as numpy arrays a column each, measured in C++ on the
// module's own threads with the GIL released, the rows in the command
// line's order whatever the number of threads.
#ifndef PONDMAP_PYTHON_PAIRS_BINDING_H_
#define PONDMAP_PYTHON_PAIRS_BINDING_H_

#include <pybind11/pybind11.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/pair_measures.h"
#include "python/map_binding.h"

namespace pondmap::python {

// Register pairs and within on `module`.
void bindPairs(pybind11::module_& module);

// The maps a call is given: one (a Map, or what read() takes), or a list or
// other iterable of them; nothing for one, so that a one-map call keeps its
// own shape.
std::optional<std::vector<PyMap>> manyMapsOf(const pybind11::object& maps);

// The distance `by` names (h, h_exact, d_segment); ValueError otherwise.
DistanceKind distanceKindOf(const std::string& by);

}  // namespace pondmap::python

#endif  // PONDMAP_PYTHON_PAIRS_BINDING_H_
