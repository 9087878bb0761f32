#include "check_command.h"

#include "check_json.h"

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
  if (request.format == CheckFormat::kSarif) appendCheckSarif(out.text(), found);
  out.flush();
  return exitStatusOf(found);
}

void listWarnings(BufferedOutput& out) {
  for (const WarningKind& warning : warningKinds()) {
    std::string& text = out.text();
    text += warning.name;
    text.append(18 - std::min<size_t>(17, warning.name.size()), ' ');
    text += warning.help;
    text += '\n';
  }
  out.flush();
}
