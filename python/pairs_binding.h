// The Python module's pairs: every pair of one map or of many, or those
// within a distance, as numpy arrays a column each, measured in C++ on the
// module's own threads with the GIL released, the rows in the command
// line's order whatever the number of threads.
#ifndef PONDMAP_PYTHON_PAIRS_BINDING_H_
#define PONDMAP_PYTHON_PAIRS_BINDING_H_

#include <pybind11/pybind11.h>

#include <cstddef>
#include <functional>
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

// The threads `threads` asks for: None for every processor there is.
size_t threadsOf(const pybind11::object& threads);

// Run `work(first, end)` over [0, amount) in `threads` shares, each on a
// thread of its own (the first on this one, and any a thread cannot be had
// for here too), and return once every share is done.
void shareOut(size_t amount, size_t threads, const std::function<void(size_t, size_t)>& work);

// The distance `by` names (h, h_exact, d_segment); ValueError otherwise.
DistanceKind distanceKindOf(const std::string& by);

}  // namespace pondmap::python

#endif  // PONDMAP_PYTHON_PAIRS_BINDING_H_
