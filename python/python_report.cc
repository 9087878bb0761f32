#include "python/python_report.h"

#include <string>

namespace pondmap::python {

namespace py = pybind11;

namespace {

py::object& warningCategory() {
  static py::object category;
  return category;
}

}  // namespace

void WarningsReport::say(SaidKind /*kind*/, std::string_view text) {
  // A Python warning has no kinds of its own beyond its category; the
  // text reads as the command line's after its "pondmap: warning: ".
  const std::string message(text);
  if (PyErr_WarnEx(warningCategory().ptr(), message.c_str(), stackLevel_) != 0) throw py::error_already_set();
}

void bindWarnings(py::module_& module) {
  warningCategory() = py::reinterpret_borrow<py::object>(PyErr_NewExceptionWithDoc(
      "pondmap.PondmapWarning",
      "What pondmap warns of where a result may not be what was meant (a placement that would be taken "
      "amiss, say), in the words the pondmap command line uses.",
      PyExc_UserWarning, nullptr));
  module.attr("PondmapWarning") = warningCategory();
}

}  // namespace pondmap::python
