// pondmap check's findings as SARIF 2.1.0, as code-scanning services and
// Microsoft's SARIF checker take it: one run of the tool "pondmap" with
// every rule it has (the warnings, the errors that stop ponddist, check's
// own note), and a result per finding under its rule, with the notes that
// explain it as its related locations and the mends of --fix as its fixes.
#ifndef PONDMAP_CHECK_SARIF_H_
#define PONDMAP_CHECK_SARIF_H_

#include <string>
#include <string_view>
#include <vector>

#include "check/check_fixes.h"
#include "common/check_diagnostics.h"

namespace pondmap::check {

// The SARIF document. A file named absolutely is a "file:" URI; a relative
// one a relative reference against the base SRCROOT, which is `workingFolder`
// (absolute); both percent-encoded as RFC 3986 asks. Region columns count
// Unicode code points (columnKind "unicodeCodePoints"). `mends` holds each
// file's mends, by the files' order: each is the fix of the finding it mends.
void appendCheckSarif(std::string& out, const std::vector<FileDiagnostics>& files,
                      const std::vector<std::vector<Fix>>& mends, std::string_view workingFolder);

}  // namespace pondmap::check

#endif  // PONDMAP_CHECK_SARIF_H_
