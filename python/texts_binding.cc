#include "texts_binding.h"

#include <pybind11/stl.h>

#include <string>
#include <vector>

#include "canonical_text.h"
#include "check_diagnostics.h"
#include "map_binding.h"
#include "map_inputs.h"
#include "parse.h"
#include "report.h"

namespace py = pybind11;

namespace {

constexpr const char* kSeverities[] = {"error", "warning", "note"};

py::dict diagnosticDict(const Diagnostic& diagnostic) {
  py::dict found;
  found["name"] = diagnostic.name.empty() ? py::none() : py::object(py::str(diagnostic.name));
  found["rule"] = diagnostic.rule.empty() ? py::none() : py::object(py::str(diagnostic.rule));
  found["severity"] = kSeverities[static_cast<size_t>(diagnostic.severity)];
  const bool placed = diagnostic.line > 0;
  found["line"] = placed ? py::object(py::int_(diagnostic.line)) : py::none();
  found["column"] = placed ? py::object(py::int_(diagnostic.column)) : py::none();
  found["end_column"] = placed ? py::object(py::int_(diagnostic.endColumn)) : py::none();
  found["message"] = diagnostic.message;
  found["notes"] = py::list();
  return found;
}

// check's findings, a note that explains the finding before it among that
// finding's notes.
py::list checkSource(const py::object& source) {
  FileDiagnostics file;
  if (py::isinstance<py::bytes>(source)) {
    const std::string bytes = source.cast<std::string>();
    const py::gil_scoped_release released;
    file = diagnoseBytes(bytes, "<bytes>", {});
  } else {
    const std::string path = pathOf(source);
    const py::gil_scoped_release released;
    file = diagnoseFile(path, {});
  }
  py::list found;
  for (const Diagnostic& diagnostic : file.diagnostics) {
    if (diagnostic.explains && py::len(found) > 0) {
      found[py::len(found) - 1]["notes"].cast<py::list>().append(diagnosticDict(diagnostic));
    } else {
      found.append(diagnosticDict(diagnostic));
    }
  }
  return found;
}

py::bytes canonicalBytes(const std::string& bytes) {
  std::string canonical;
  {
    const py::gil_scoped_release released;
    canonical = canonicalText(readMapBytes(bytes, "<bytes>"));
  }
  return py::bytes(canonical);
}

// ponddist's output for the maps at `paths`, byte for byte.
std::string reportOf(const std::vector<std::string>& paths) {
  const py::gil_scoped_release released;
  std::vector<Map> maps;
  maps.reserve(paths.size());
  for (const std::string& path : paths) maps.push_back(parseMap(path));
  std::string out;
  const WritePiece append = [&out](std::string_view piece) { out.append(piece); };
  printMaps(maps, append);
  printResult(printTrace(maps, append), append);
  return out;
}

}  // namespace

void bindTexts(py::module_& module) {
  module.def(
      "check", &checkSource, py::arg("source"),
      "What pondmap check finds in a map file (a path) or a map's bytes: a list of dicts with name (the "
      "warning's, or None), rule, severity, line, column and end_column (bytes, from 1; None for no "
      "line), message and notes (the notes that explain it, alike).");
  module.def(
      "fmt", &canonicalBytes, py::arg("data"),
      "The canonical form of a map's bytes, as pondmap fmt writes it. MapError where ponddist would stop.");
  module.def(
      "report",
      [](const py::object& paths) {
        std::vector<std::string> names;
        if (py::isinstance<py::str>(paths) || py::hasattr(paths, "__fspath__")) {
          names.push_back(pathOf(paths));
        } else {
          for (const py::handle path : paths) names.push_back(pathOf(path));
        }
        return reportOf(names);
      },
      py::arg("paths"),
      "ponddist's whole output for the map files at paths (one or several), byte for byte, as a str: the "
      "listing, "
      "a trace line per pair and the result line.");
}
