// The module's own threads: how many a call asks for, and a share of the
// work on each.
#ifndef PONDMAP_PYTHON_THREADS_H_
#define PONDMAP_PYTHON_THREADS_H_

#include <pybind11/pybind11.h>

#include <cstddef>
#include <functional>

namespace pondmap::python {

// The threads `threads` asks for: None for every processor there is.
size_t threadsOf(const pybind11::object& threads);

// Run `work(first, end)` over [0, amount) in `threads` shares, each on a
// thread of its own (the first on this one, and any a thread cannot be had
// for here too), and return once every share is done.
void shareOut(size_t amount, size_t threads, const std::function<void(size_t, size_t)>& work);

}  // namespace pondmap::python

#endif  // PONDMAP_PYTHON_THREADS_H_
