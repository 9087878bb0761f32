// The editor's settings as the protocol carries them, in JSON
// (initializationOptions, workspace/didChangeConfiguration's settings), read
// into lsp_settings.h's, which the features take without seeing JSON.
#ifndef PONDMAP_LSP_SETTINGS_JSON_H_
#define PONDMAP_LSP_SETTINGS_JSON_H_

#include <string>

#include "lsp/lsp_json.h"
#include "lsp/lsp_settings.h"

namespace pondmap::lsp {

// The editor's settings in `options` (null or absent: none), relative
// names found from `workingFolder`, the server's. Throws
// InvalidParams where one is of the wrong kind, or a warning is one -W
// would not take.
EditorSettings editorSettingsOf(const Json* options, const std::string& workingFolder);

}  // namespace pondmap::lsp

#endif  // PONDMAP_LSP_SETTINGS_JSON_H_
