/*
 * Takes a check from its request to its exit status, and prints the rule listings. In checkMaps a
 * diff returns early, before any baseline is read. Otherwise one list, `found`, carries the
 * diagnostics: filled by mending or by diagnosing, thinned by the baseline, written out, then read
 * for the summary and the status, so that findings the baseline holds do not fail the run.
 */
#include "check/check_command.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include "check/baseline.h"
#include "check/check_fix_command.h"
#include "check/check_github.h"
#include "check/check_json.h"
#include "check/check_rules.h"
#include "check/check_sarif.h"
#include "common/warning_choices.h"
#include "lib/numbertext.h"

namespace pondmap::check {

namespace {

// The mends of each file checked, for SARIF's fixes: none after --fix,
// which has made them.
std::vector<std::vector<Fix>> mendsOf(const std::vector<std::string>& files,
                                      const std::vector<FileDiagnostics>& found,
                                      const CheckRequest& request) {
  std::vector<std::vector<Fix>> mends(found.size());
  // found[i] belongs to files[i] only without --fix: fixFiles adds no entry for a file it cannot
  // read.
  for (size_t i = 0; !request.fix && i < found.size(); ++i) {
    const bool anyFinding = std::any_of(found[i].diagnostics.begin(), found[i].diagnostics.end(),
                                        [](const Diagnostic& d) { return d.severity != Severity::kNote; });
    // Mending reads the file again, so it is spared where the baseline has left no finding, or
    // only notes.
    if (anyFinding) mends[i] = mendsOfFile(files[i]);
  }
  return mends;
}

// Only 1 goes without the "s": "0 errors", "1 error", "2 errors".
std::string amountOf(size_t amount, std::string_view what) {
  return joined({std::to_string(amount), " ", what, amount == 1 ? "" : "s"});
}

// "3 errors, 5 warnings in 2 of 9 files": the findings (notes aside) and
// the files they are in, of those checked; and how many more the baseline
// holds.
std::string summaryOf(const std::vector<FileDiagnostics>& found, size_t checked, size_t known) {
  size_t errors = 0, warnings = 0, files = 0;
  for (const FileDiagnostics& file : found) {
    bool any = false;
    for (const Diagnostic& diagnostic : file.diagnostics) {
      errors += diagnostic.severity == Severity::kError ? 1 : 0;
      warnings += diagnostic.severity == Severity::kWarning ? 1 : 0;
      any = any || diagnostic.severity != Severity::kNote;
    }
    // A file counts once however many findings it has, and not at all with notes alone.
    files += any ? 1 : 0;
  }
  const std::string where = files == checked
                                ? amountOf(checked, "file")
                                : joined({std::to_string(files), " of ", amountOf(checked, "file")});
  const std::string inBaseline =
      known == 0 ? "" : joined({"; ", std::to_string(known), " more in the baseline"});
  return joined({"pondmap check: ", amountOf(errors, "error"), ", ", amountOf(warnings, "warning"), " in ",
                 where, inBaseline});
}

void writeFindings(const std::vector<FileDiagnostics>& found, const std::vector<std::string>& files,
                   const CheckRequest& request, BufferedOutput& out) {
  // Text is laid out file by file, and may be flushed between files to keep the buffer small; the
  // other formats take the whole list in one call and go out with the last flush.
  for (const FileDiagnostics& file : found) {
    if (request.format != CheckFormat::kText) break;
    appendCheckText(out.text(), file, request.style);
    out.flushIfFull();
  }
  if (request.format == CheckFormat::kJson) appendCheckJson(out.text(), found);
  if (request.format == CheckFormat::kGithub) appendCheckGithub(out.text(), found);
  if (request.format == CheckFormat::kSarif)
    appendCheckSarif(out.text(), found, mendsOf(files, found, request), request.project.workingFolder);
  out.flush();
}

}  // namespace

int checkMaps(const std::vector<std::string>& given, const CheckRequest& request, BufferedOutput& out,
              Report& report) {
  ProjectFiles projects(request.project);
  const std::vector<std::string> files = projects.keptFiles(given);
  if (request.diff) {
    const int status = diffFixes(files, request.temporaryFolder, out, report);
    // Only status 1, mends shown, becomes 0 under --exit-zero; a file that could not be read or
    // mended still gives 2.
    return request.exitZero && status == 1 ? 0 : status;
  }
  // The baseline is read first: a mistake in it is said before any file is mended.
  std::optional<Baseline> baseline;
  if (!request.baseline.empty()) baseline.emplace(request.baseline);
  std::vector<WarningChoices> choices;
  choices.reserve(files.size());
  // choices[i] goes with files[i], for fixFiles as for the loop below, and all are settled before
  // any file is mended.
  for (const std::string& file : files)
    choices.push_back(warningChoicesOf(projects.settingsFor(file), request.warningFlags));
  int failures = 0;
  std::vector<FileDiagnostics> found;
  if (request.fix) found = fixFiles(files, choices, failures, report);
  for (size_t i = 0; !request.fix && i < files.size(); ++i)
    found.push_back(diagnoseFile(files[i], choices[i]));
  // This has to come before the findings are written and the status is taken, since both read what
  // is left in `found`.
  const size_t known = baseline ? baseline->leaveOut(found, request.project.workingFolder) : 0;
  writeFindings(found, files, request, out);
  // Silent where nothing is found, as a check that passes is.
  if (exitStatusOf(found) != 0) report.note(summaryOf(found, files.size(), known));
  // A file that --fix could not mend gives 2 even with --exit-zero, which covers findings and not
  // failures.
  if (failures > 0) return 2;
  return request.exitZero ? 0 : exitStatusOf(found);
}

namespace {

void appendListed(std::string& text, std::string_view name, std::string_view help,
                  std::string_view after = "") {
  text += name;
  // Help starts at column 20, or one space after a longer name: a name of 5 bytes gets 15 spaces,
  // one of 25 gets 1. The cap of 19 also keeps the unsigned subtraction from wrapping.
  text.append(20 - std::min<size_t>(19, name.size()), ' ');
  text += help;
  text += after;
  text += '\n';
}

}  // namespace

// The text is flushed here, since the caller is handed nothing back to tell it that output is
// waiting.
void explainRule(std::string_view name, BufferedOutput& out) {
  out.text() += explainedText(name);
  out.flush();
}

void listWarnings(BufferedOutput& out) {
  for (const WarningKind& warning : warningKinds()) appendListed(out.text(), warning.name, warning.help);
  // The rules that are no warning, under their names as SARIF gives them.
  for (const OtherRule& rule : otherRules()) {
    appendListed(out.text(), rule.name, rule.help,
                 rule.severity == Severity::kError ? " (an error, always)" : " (a note, always)");
  }
  out.flush();
}

}  // namespace pondmap::check
