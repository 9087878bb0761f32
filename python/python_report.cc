/*
 * Turns what pondmap's work says into Python warnings and lets Python drive a progress count.
 * bindWarnings fills the one shared category that say reads, so it must run before anything is
 * said.
 */
#include "python/python_report.h"

#include <chrono>
#include <string>

namespace pondmap::python {

namespace py = pybind11;

namespace {

// Null until bindWarnings sets it; PyErr_WarnEx would take that as RuntimeWarning.
py::object& warningCategory() {
  static py::object category;
  return category;
}

}  // namespace

void WarningsReport::say(SaidKind /*kind*/, std::string_view text) {
  // A Python warning has no kinds of its own beyond its category; the
  // text reads as the command line's after its "pondmap: warning: ".
  const std::string message(text);
  // Nonzero means a Python exception is already set, which error_already_set picks up and carries
  // through the C++ frames.
  if (PyErr_WarnEx(warningCategory().ptr(), message.c_str(), stackLevel_) != 0) throw py::error_already_set();
}

// report_ is declared before progress_, so it is built before progress_ is given it.
CallbackProgress::CallbackProgress(py::object callback, size_t amountMaps)
    : report_(std::move(callback)), progress_(report_, true, amountMaps, std::chrono::milliseconds(0)) {}

void bindWarnings(py::module_& module) {
  warningCategory() = py::reinterpret_borrow<py::object>(PyErr_NewExceptionWithDoc(
      "pondmap.PondmapWarning",
      "What pondmap warns of where a result may not be what was meant (a placement that would be taken "
      "amiss, say), in the words the pondmap command line uses.",
      PyExc_UserWarning, nullptr));
  module.attr("PondmapWarning") = warningCategory();
  py::class_<CallbackProgress>(module, "_Progress")
      .def(py::init<py::object, size_t>(), py::arg("callback"), py::arg("maps"))
      .def("map_done", &CallbackProgress::mapDone, "One map more is read.")
      .def("finish", &CallbackProgress::finish, "The call is done: the last counts are told.");
}

}  // namespace pondmap::python
