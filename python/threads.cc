#include "python/threads.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace pondmap::python {

namespace py = pybind11;

void shareOut(size_t amount, size_t threads, const std::function<void(size_t, size_t)>& work) {
  // No more threads than items, so no share is empty unless amount is 0, when work(0, 0) still
  // runs once.
  threads = std::clamp<size_t>(threads, 1, std::max<size_t>(amount, 1));
  std::vector<std::jthread> workers;
  for (size_t t = 1; t < threads; ++t) {
    // Each share ends where the next begins, so rounding drops nothing: 10 items on 4 threads give
    // [0,2), [2,5), [5,7), [7,10).
    const size_t first = amount * t / threads, end = amount * (t + 1) / threads;
    try {
      // The bounds are copied because they end with this iteration; work outlives the joined
      // workers.
      workers.emplace_back([&work, first, end] { work(first, end); });
    } catch (const std::system_error&) {
      work(first, end);  // no thread to be had
    }
  }
  work(0, amount / threads);
}  // the workers joined here, every share done

size_t threadsOf(const py::object& threads) {
  if (threads.is_none()) return std::max(1U, std::thread::hardware_concurrency());
  // An int, as range() takes one: another kind is a TypeError, a bool no count.
  if (!py::isinstance<py::int_>(threads) || py::isinstance<py::bool_>(threads)) {
    throw py::type_error("threads: an int from 1 up, or None for every processor, not " +
                         std::string(py::str(py::type::of(threads).attr("__name__"))));
  }
  int overflow = 0;
  const long long asked = PyLong_AsLongLongAndOverflow(threads.ptr(), &overflow);
  if (overflow < 0 || (overflow == 0 && asked < 1))
    throw py::value_error("threads: a number from 1 up, or None for every processor");
  // More than there is work for are never started: a huge number asks for a thread a share.
  return overflow > 0 ? std::numeric_limits<size_t>::max() : static_cast<size_t>(asked);
}

}  // namespace pondmap::python
