#include "check_command.h"

#include <unistd.h>

#include <algorithm>
#include <climits>

#include "check_github.h"
#include "check_json.h"
#include "check_rules.h"
#include "check_sarif.h"

namespace {

// The folder relative names are found from, as an absolute path: "/" where
// it cannot be had (it was removed), which SARIF's base must still be.
std::string workingFolder() {
  char folder[PATH_MAX];
  return ::getcwd(folder, sizeof folder) != nullptr ? folder : "/";
}

}  // namespace

int checkMaps(const std::vector<std::string>& files, const CheckRequest& request, BufferedOutput& out) {
  std::vector<FileDiagnostics> found;
  for (const std::string& file : files) {
    found.push_back(diagnoseFile(file, request.warnings));
    if (request.format == CheckFormat::kText) {
      appendCheckText(out.text(), found.back(), request.style);
      out.flushIfFull();
    }
  }
  if (request.format == CheckFormat::kJson) appendCheckJson(out.text(), found);
  if (request.format == CheckFormat::kGithub) appendCheckGithub(out.text(), found);
  if (request.format == CheckFormat::kSarif) appendCheckSarif(out.text(), found, workingFolder());
  out.flush();
  return exitStatusOf(found);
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
