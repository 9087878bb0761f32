// pondmap check: where the lenient reading of a map file changes or drops
// what the file appears to say, in the form compilers write and editors
// jump to, with the line and a caret under the place; or as JSON or SARIF
// for programs.
#ifndef PONDMAP_CHECK_COMMAND_H_
#define PONDMAP_CHECK_COMMAND_H_

#include <string>
#include <vector>

#include "check/check_text.h"
#include "common/check_diagnostics.h"
#include "common/project_file.h"
#include "common/report.h"
#include "common/text_output.h"

namespace pondmap::check {

enum class CheckFormat { kText, kJson, kSarif, kGithub };

// check's exit status when check itself fails (a mistake in the options, a
// write error), apart from 1 and 2, which say what it found, as linters
// keep the two apart for CI.
inline constexpr int kCheckFailedStatus = 3;

struct CheckRequest {
  CheckFormat format = CheckFormat::kText;
  CheckTextStyle style;
  std::vector<std::string> warningFlags;  // -W's, after each map's project settings
  ProjectChoice project;                  // its working folder also SARIF's base and the baseline's
  std::string temporaryFolder = "/tmp";   // where --diff's scratch files go, without a slash at its end
  std::string baseline;   // --baseline: the SARIF of findings not to report again; empty for none
  bool fix = false;       // --fix: mend each file, then report what is left
  bool diff = false;      // --diff: show the mends, write nothing
  bool exitZero = false;  // --exit-zero: findings leave the exit status 0
};

// Check every file of `given` in turn (but those its project's settings
// exclude), each under its project's settings and then the request's,
// going on after a file with an error, and say how many findings in how
// many files on standard error (and how many more the baseline holds). Returns the exit
// status: 0 when nothing was reported (or notes only), 1 for warnings, 2
// when any file had an error (or a warning made one); 0 for all of those
// with --exit-zero.
int checkMaps(const std::vector<std::string>& given, const CheckRequest& request, BufferedOutput& out,
              Report& report);

// "NAME  HELP" of every warning, a line each, then of the other rules.
void listWarnings(BufferedOutput& out);

// What the rule `name` means at length, as check --explain prints it.
void explainRule(std::string_view name, BufferedOutput& out);

}  // namespace pondmap::check

#endif  // PONDMAP_CHECK_COMMAND_H_
