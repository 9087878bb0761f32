#include "python/texts_binding.h"

#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/canonical_text.h"
#include "common/check_diagnostics.h"
#include "common/map_inputs.h"
#include "common/project_file.h"
#include "common/warning_choices.h"
#include "lib/parse.h"
#include "programs/ponddist/report.h"
#include "python/map_binding.h"

namespace pondmap::python {

namespace py = pybind11;

namespace {

constexpr const char* kSeverities[] = {"error", "warning", "note"};

py::dict diagnosticDict(const check::Diagnostic& diagnostic) {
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
// finding's notes; under the project's settings, as the command line finds
// them, and then `warnings`.
py::list checkSource(const py::object& source, const std::vector<std::string>& warnings,
                     const std::optional<std::filesystem::path>& config, bool isolated) {
  check::FileDiagnostics file;
  const MapSource given = sourceOf(source);
  std::vector<std::string> flags;
  for (const std::string& flag : warnings) {
    flags.push_back(flag.starts_with("-W") ? flag.substr(2) : flag);
    const std::string why = check::whyNoWarningFlag(flags.back());
    if (!why.empty()) throw py::value_error(why);
  }
  // Relative names as Python takes them: from its working folder now.
  const std::string here = py::module_::import("os").attr("getcwdb")().cast<std::string>();
  {
    const py::gil_scoped_release released;
    ProjectFiles projects({config ? std::optional(config->string()) : std::nullopt, isolated, here});
    const std::string named = given.text ? "-" : given.path;
    const ProjectSettings& settings = projects.settingsFor(named);
    // An excluded file has no findings, as check gives none for it.
    if (!isExcluded(settings, named, here)) {
      const check::WarningChoices choices = check::warningChoicesOf(settings, flags);
      file = given.text ? check::diagnoseBytes(*given.text, "<bytes>", choices)
                        : check::diagnoseFile(given.path, choices);
    }
  }
  py::list found;
  for (const check::Diagnostic& diagnostic : file.diagnostics) {
    if (diagnostic.explains && py::len(found) > 0) {
      found[py::len(found) - 1]["notes"].cast<py::list>().append(diagnosticDict(diagnostic));
    } else {
      found.append(diagnosticDict(diagnostic));
    }
  }
  return found;
}

// fmt's canonical form of what read() takes, or of a Map.
py::bytes canonicalBytes(const py::object& source) {
  const PyMap map = mapOf(source);
  std::string canonical;
  {
    const py::gil_scoped_release released;
    canonical = canonicalText(map.map);
  }
  return py::bytes(canonical);
}

// A bound on the bytes of ponddist's output for `maps`: a trace line of
// five numbers is under 100 bytes where each is under 1000, as from the
// coordinates a map holds; a listing under 20 bytes a point.
size_t reportBoundOf(const std::vector<Map>& maps) {
  size_t bound = 64;
  for (const Map& map : maps) {
    size_t vertices = 0;
    for (const Pond& pond : map.ponds) vertices += pond.vertices.size();
    bound += 64 + 100 * map.paths.size() * vertices + 20 * (2 * map.paths.size() + vertices);
  }
  return bound;
}

// ponddist's output for the maps at `paths`, byte for byte.
std::string reportOf(const std::vector<std::string>& paths) {
  const py::gil_scoped_release released;
  std::vector<Map> maps;
  maps.reserve(paths.size());
  for (const std::string& path : paths) maps.push_back(parseMap(path));
  std::string out;
  // The whole output's room at once, so that one too large for this
  // machine is MemoryError now rather than after filling its memory.
  out.reserve(reportBoundOf(maps));
  const WritePiece append = [&out](std::string_view piece) { out.append(piece); };
  printMaps(maps, append);
  printResult(printTrace(maps, append), append);
  return out;
}

}  // namespace

void bindTexts(py::module_& module) {
  module.def("check", &checkSource, py::arg("source"), py::kw_only(),
             py::arg("warnings") = std::vector<std::string>(), py::arg("config") = py::none(),
             py::arg("isolated") = false,
             "What pondmap check finds in a map file (what read() takes): a list of dicts with name (the "
             "warning's, or None), rule, severity, line, column and end_column (bytes, from 1; None for no "
             "line), message and notes (the notes that explain it, alike). Under the settings of the "
             "pondmap.toml nearest above the file (above the working folder for bytes), as pondmap check "
             "reads them (an excluded file has no findings), or of config alone, or none with isolated; "
             "then warnings, each what -W takes (\"no-no-pair\", \"-Werror=empty-field\").");
  module.def(
      "fmt", &canonicalBytes, py::arg("map"),
      "The canonical form of a map (a Map, or what read() takes), as pondmap fmt writes it. MapError where "
      "ponddist would stop.");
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

}  // namespace pondmap::python
