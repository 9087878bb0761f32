/*
 * Turns each finding into one workflow command, joining the explaining notes that directly follow
 * it onto its message, so that a hint appears in the annotation of its finding and not in one of
 * its own.
 */
#include "check/check_github.h"

#include <string_view>

#include "common/github_annotation.h"

namespace pondmap::check {

namespace {

void appendCommand(std::string& out, const FileDiagnostics& file, const Diagnostic& diagnostic,
                   const std::string& notes) {
  // Indexed by the value of Severity, so the order must match that enum's.
  static constexpr std::string_view kLevels[] = {"error", "warning", "notice"};
  out += githubAnnotation(kLevels[static_cast<size_t>(diagnostic.severity)],
                          {file.name, diagnostic.line, diagnostic.column, diagnostic.endColumn},
                          diagnostic.rule, diagnostic.message + notes);
}

}  // namespace

void appendCheckGithub(std::string& out, const std::vector<FileDiagnostics>& files) {
  for (const FileDiagnostics& file : files) {
    const std::vector<Diagnostic>& found = file.diagnostics;
    for (size_t i = 0; i < found.size();) {
      std::string notes;
      size_t end = i + 1;
      // With a finding at 0 and explaining notes at 1 and 2, end stops at 3, the next finding.
      for (; end < found.size() && found[end].explains; ++end) notes += "\nnote: " + found[end].message;
      appendCommand(out, file, found[i], notes);
      i = end;
    }
  }
}

}  // namespace pondmap::check
