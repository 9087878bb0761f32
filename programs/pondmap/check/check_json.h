// pondmap check's findings for programs: one JSON document of the files and
// their diagnostics.
#ifndef PONDMAP_CHECK_JSON_H_
#define PONDMAP_CHECK_JSON_H_

#include <string>
#include <vector>

#include "common/check_diagnostics.h"

namespace pondmap::check {

// {"files": [{"file", "diagnostics": [{"severity", "name", "message", "line",
// "column", "endColumn", "source"}]}]}; columns in bytes, as the text has
// them.
void appendCheckJson(std::string& out, const std::vector<FileDiagnostics>& files);

}  // namespace pondmap::check

#endif  // PONDMAP_CHECK_JSON_H_
