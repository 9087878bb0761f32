// pondmap check's findings for programs: one JSON document of the files and
// their diagnostics, or SARIF 2.1.0, as code-scanning services take it.
#ifndef PONDMAP_CHECK_JSON_H_
#define PONDMAP_CHECK_JSON_H_

#include <string>
#include <vector>

#include "check_diagnostics.h"

// {"files": [{"file", "diagnostics": [{"severity", "name", "message", "line",
// "column", "endColumn", "source"}]}]}; columns in bytes, as the text has
// them.
void appendCheckJson(std::string& out, const std::vector<FileDiagnostics>& files);

// One run of the tool "pondmap" with its rules (the warning names with their
// help) and a result per diagnostic, its region's columns in Unicode code
// points (columnKind "unicodeCodePoints").
void appendCheckSarif(std::string& out, const std::vector<FileDiagnostics>& files);

#endif  // PONDMAP_CHECK_JSON_H_
