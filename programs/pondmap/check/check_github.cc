#include "check/check_github.h"

#include <string_view>

namespace pondmap::check {

namespace {

std::string escapedData(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    if (ch == '%') {
      out += "%25";
    } else if (ch == '\r') {
      out += "%0D";
    } else if (ch == '\n') {
      out += "%0A";
    } else {
      out += ch;
    }
  }
  return out;
}

std::string escapedProperty(std::string_view text) {
  std::string out;
  for (const char ch : escapedData(text)) {
    if (ch == ':') {
      out += "%3A";
    } else if (ch == ',') {
      out += "%2C";
    } else {
      out += ch;
    }
  }
  return out;
}

void appendCommand(std::string& out, const FileDiagnostics& file, const Diagnostic& diagnostic,
                   const std::string& notes) {
  static constexpr std::string_view kCommands[] = {"::error", "::warning", "::notice"};
  out += kCommands[static_cast<size_t>(diagnostic.severity)];
  out += " file=" + escapedProperty(file.name);
  if (diagnostic.line > 0) {
    out += ",line=" + std::to_string(diagnostic.line) + ",col=" + std::to_string(diagnostic.column) +
           ",endColumn=" + std::to_string(diagnostic.endColumn);
  }
  if (!diagnostic.rule.empty()) out += ",title=" + escapedProperty(diagnostic.rule);
  out += "::" + escapedData(diagnostic.message + notes) + "\n";
}

}  // namespace

void appendCheckGithub(std::string& out, const std::vector<FileDiagnostics>& files) {
  for (const FileDiagnostics& file : files) {
    const std::vector<Diagnostic>& found = file.diagnostics;
    for (size_t i = 0; i < found.size();) {
      std::string notes;
      size_t end = i + 1;
      for (; end < found.size() && found[end].explains; ++end) notes += "\nnote: " + found[end].message;
      appendCommand(out, file, found[i], notes);
      i = end;
    }
  }
}

}  // namespace pondmap::check
