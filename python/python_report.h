// The Python module's report: what pondmap's work says besides its result,
// as warnings of pondmap's own category, pondmap.PondmapWarning (a
// UserWarning), so that warnings.simplefilter("error") or a filter on that
// category treats them as Python's own warnings are treated.
#ifndef PONDMAP_PYTHON_PYTHON_REPORT_H_
#define PONDMAP_PYTHON_PYTHON_REPORT_H_

#include <pybind11/pybind11.h>

#include <cstddef>
#include <string_view>
#include <utility>

#include "common/progress.h"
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

// How far a call over many maps has come, told to a Python callable as
// callback(maps_done, maps): from the first map on (a notebook's bar wants
// it at once), at most ten times a second, and once at the end with the
// last counts: the one progress rule the command line's line follows, but
// for its quiet first second. With the GIL held; what the callback raises
// is thrown to the caller.
class CallbackProgress {
 public:
  CallbackProgress(pybind11::object callback, size_t amountMaps);
  void mapDone() { progress_.mapDone(0); }
  void finish() { progress_.finish(); }

 private:
  class CallbackReport final : public Report {
   public:
    explicit CallbackReport(pybind11::object callback) : callback_(std::move(callback)) {}
    void say(SaidKind /*kind*/, std::string_view /*text*/) override {}
    void progress(const ProgressCount& count) override { callback_(count.mapsDone, count.amountMaps); }
    void progressEnded(const ProgressCount& count) override { progress(count); }

   private:
    pybind11::object callback_;
  };
  CallbackReport report_;
  Progress progress_;
};

// Make pondmap.PondmapWarning, as `module`'s PondmapWarning, and the
// progress of a call over many maps (_Progress, for the module's Python
// side).
void bindWarnings(pybind11::module_& module);

}  // namespace pondmap::python

#endif  // PONDMAP_PYTHON_PYTHON_REPORT_H_
