#include "check/check_command.h"

#include <unistd.h>

#include <algorithm>
#include <climits>

#include "check/check_fix_command.h"
#include "check/check_github.h"
#include "check/check_json.h"
#include "check/check_rules.h"
#include "check/check_sarif.h"

namespace pondmap::check {

namespace {

// The folder relative names are found from, as an absolute path: "/" where
// it cannot be had (it was removed), which SARIF's base must still be.
std::string workingFolder() {
  char folder[PATH_MAX];
  return ::getcwd(folder, sizeof folder) != nullptr ? folder : "/";
}

}  // namespace

int checkMaps(const std::vector<std::string>& files, const CheckRequest& request, BufferedOutput& out) {
  if (request.diff) return diffFixes(files, out);
  int failures = 0;
  std::vector<FileDiagnostics> found;
  if (request.fix) found = fixFiles(files, request.warnings, failures);
  for (size_t i = 0; !request.fix && i < files.size(); ++i)
    found.push_back(diagnoseFile(files[i], request.warnings));
  for (const FileDiagnostics& file : found) {
    if (request.format != CheckFormat::kText) break;
    appendCheckText(out.text(), file, request.style);
    out.flushIfFull();
  }
  if (request.format == CheckFormat::kJson) appendCheckJson(out.text(), found);
  if (request.format == CheckFormat::kGithub) appendCheckGithub(out.text(), found);
  if (request.format == CheckFormat::kSarif) appendCheckSarif(out.text(), found, workingFolder());
  out.flush();
  return failures > 0 ? 2 : exitStatusOf(found);
}

namespace {

void appendListed(std::string& text, std::string_view name, std::string_view help,
                  std::string_view after = "") {
  text += name;
  text.append(20 - std::min<size_t>(19, name.size()), ' ');
  text += help;
  text += after;
  text += '\n';
}

}  // namespace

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
