// check --fix and --diff: each file mended (check_fixes.h) and rewritten,
// every fix said on standard error, or the mends shown as a unified diff.
#ifndef PONDMAP_CHECK_FIX_COMMAND_H_
#define PONDMAP_CHECK_FIX_COMMAND_H_

#include <string>
#include <vector>

#include "check/check_fixes.h"
#include "common/check_diagnostics.h"
#include "common/report.h"
#include "common/text_output.h"

namespace pondmap::check {

// Mend `files` and rewrite them (whole or not at all, as fmt -i does); a
// file that the mends would not make read without an error is left as it
// is, said, and counts as an error. Returns the diagnostics of the files as
// they then are, for check to report, under each file's `choices`.
// What it mends, and what it cannot, is said to `report`.
std::vector<FileDiagnostics> fixFiles(const std::vector<std::string>& files,
                                      const std::vector<WarningChoices>& choices, int& failures,
                                      Report& report);

// The mends --fix would make of `file`, read afresh, for SARIF's fixes:
// none where it would not mend the file, and none for what cannot be read
// twice (standard input, a FIFO) or not at all.
std::vector<Fix> mendsOfFile(const std::string& file);

// The mends of `files` as a unified diff to `out`, nothing written (diff(1)
// compares scratch files in `temporaryFolder`); returns
// the exit status: 0 where nothing would change, 1 where something would, 2
// where a file cannot be read or would not read cleanly mended.
int diffFixes(const std::vector<std::string>& files, const std::string& temporaryFolder, BufferedOutput& out,
              Report& report);

}  // namespace pondmap::check

#endif  // PONDMAP_CHECK_FIX_COMMAND_H_
