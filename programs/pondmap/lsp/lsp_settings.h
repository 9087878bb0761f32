// What the server's settings are for a document: the project file's, found
// from the document's file as check finds it (pondmap.toml), then the
// editor's, given as initializationOptions or by
// workspace/didChangeConfiguration:
//
//   {"warnings": ["no-no-pair"], "config": "/path/pondmap.toml", "isolated": false}
//
// so that the editor shows what the project's CI run of check shows.
#ifndef PONDMAP_LSP_SETTINGS_H_
#define PONDMAP_LSP_SETTINGS_H_

#include <string>
#include <vector>

#include "common/check_diagnostics.h"
#include "common/project_file.h"
#include "lsp/lsp_document.h"

namespace pondmap::lsp {

struct EditorSettings {
  std::vector<std::string> warnings;  // what -W takes, after the project file's
  ProjectChoice project;              // config, or isolated
};

struct DocumentSettings {
  bool excluded = false;  // the project file excludes the document: nothing is reported
  check::WarningChoices choices;
  bool fmtQuiet = false;  // fmt says nothing of what it drops
  std::string problem;    // why the project file could not be read; the editor's settings alone hold then
};

// The settings for `document`: a document that is no file (untitled) takes
// those found from the server's working folder.
DocumentSettings settingsOf(const Document& document, const EditorSettings& editor);

}  // namespace pondmap::lsp

#endif  // PONDMAP_LSP_SETTINGS_H_
