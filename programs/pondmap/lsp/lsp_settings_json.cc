/*
 * Turns the client's JSON into EditorSettings, checking the kind of each value before taking it
 * and throwing InvalidParams at the first that does not fit, so that a caller gets complete
 * settings or none.
 */
#include "lsp/lsp_settings_json.h"

#include <utility>

#include "common/warning_choices.h"

namespace pondmap::lsp {

namespace {

std::vector<std::string> warningsOf(const Json& list) {
  if (!list.is_array()) throw InvalidParams("warnings is a list of what -W takes");
  std::vector<std::string> warnings;
  for (const Json& item : list) {
    if (!item.is_string()) throw InvalidParams("warnings is a list of what -W takes");
    std::string flag = item.get<std::string>();
    // Both "-Wno-no-pair" and "no-no-pair" end up as "no-no-pair", the bare form that is checked
    // next and kept.
    if (flag.starts_with("-W")) flag.erase(0, 2);
    const std::string why = check::whyNoWarningFlag(flag);
    if (!why.empty()) throw InvalidParams("warnings: " + why);
    warnings.push_back(std::move(flag));
  }
  return warnings;
}

}  // namespace

EditorSettings editorSettingsOf(const Json* options, const std::string& workingFolder) {
  EditorSettings settings;
  // Set before the early return, since settingsOf uses the folder even when the editor sends no
  // options.
  settings.project.workingFolder = workingFolder;
  if (options == nullptr || options->is_null()) return settings;
  if (!options->is_object()) throw InvalidParams("pondmap's settings are an object");
  if (const Json* warnings = lookUp(*options, {"warnings"})) settings.warnings = warningsOf(*warnings);
  // An explicit null counts as an absent key here and for isolated, leaving the field at its
  // default.
  if (const Json* config = lookUp(*options, {"config"}); config != nullptr && !config->is_null()) {
    if (!config->is_string()) throw InvalidParams("config is the path of a project file");
    settings.project.config = config->get<std::string>();
    // The system would read the name only as far as its first NUL.
    if (settings.project.config->find('\0') != std::string::npos)
      throw InvalidParams("config holds a NUL byte, which no file name can");
  }
  if (const Json* isolated = lookUp(*options, {"isolated"}); isolated != nullptr && !isolated->is_null()) {
    if (!isolated->is_boolean()) throw InvalidParams("isolated is true or false");
    settings.project.isolated = isolated->get<bool>();
  }
  return settings;
}

}  // namespace pondmap::lsp
