// The Python module's report: what pondmap's work says besides its result,
// as warnings of pondmap's own category, pondmap.PondmapWarning (a
// UserWarning), so that warnings.simplefilter("error") or a filter on that
// category treats them as Python's own warnings are treated.
#ifndef PONDMAP_PYTHON_PYTHON_REPORT_H_
#define PONDMAP_PYTHON_PYTHON_REPORT_H_

#include <pybind11/pybind11.h>

#include <string_view>

#include "common/report.h"

namespace pondmap::python {

// Each thing said is warnings.warn(text, PondmapWarning) at `stackLevel`
// (1: the Python code that called the native function). Called with the
// GIL held. Where the warnings' filters make it an error, that error is
// thrown (pybind11::error_already_set) and reaches the caller.
class WarningsReport final : public Report {
 public:
  explicit WarningsReport(int stackLevel = 1) : stackLevel_(stackLevel) {}
  void say(SaidKind kind, std::string_view text) override;

 private:
  int stackLevel_;
};

// Make pondmap.PondmapWarning, as `module`'s PondmapWarning.
void bindWarnings(pybind11::module_& module);

}  // namespace pondmap::python

#endif  // PONDMAP_PYTHON_PYTHON_REPORT_H_
