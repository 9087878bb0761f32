/*
 * Works out one document's settings by looking up the project file that applies to it and adding
 * the editor's warnings, or from the editor's warnings alone when that lookup throws.
 */
#include "lsp/lsp_settings.h"

#include "common/failure.h"
#include "common/warning_choices.h"

namespace pondmap::lsp {

DocumentSettings settingsOf(const Document& document, const EditorSettings& editor) {
  const bool isFile = document.uri.starts_with("file://");
  // A URI of another scheme, such as untitled:Untitled-1, goes by "-", the name that elsewhere
  // means standard input.
  const std::string file = isFile ? fileNameOf(document) : "-";
  DocumentSettings settings;
  try {
    ProjectFiles projects(editor.project);
    const ProjectSettings& project = projects.settingsFor(file);
    settings.excluded = isExcluded(project, file, editor.project.workingFolder);
    settings.choices = check::warningChoicesOf(project, editor.warnings);
    settings.fmtQuiet = project.fmtQuiet;
  } catch (const PondmapFailure& failure) {
    settings.problem = failure.what();
    settings.choices = check::warningChoicesOf(editor.warnings);
  }
  return settings;
}

}  // namespace pondmap::lsp
