/*
 * Streams the whole report through one JsonWriter into the caller's string, so the begin and end
 * calls have to nest and a key has to come before its value. Each diagnostic gets the same keys,
 * with null where there is nothing to say, which lets a program read them without testing for
 * missing keys.
 */
#include "check/check_json.h"

#include "lib/formats/json_writer.h"

namespace pondmap::check {

namespace {

// Indexed by the value of Severity, so the order must match that enum's.
constexpr std::string_view kSeverities[] = {"error", "warning", "note"};

std::string_view severityName(Severity severity) { return kSeverities[static_cast<size_t>(severity)]; }

void writeDiagnosticJson(JsonWriter& json, const Diagnostic& diagnostic) {
  json.beginObject();
  json.key("severity");
  json.string(severityName(diagnostic.severity));
  // The rule, an error's too: the same id as SARIF's ruleId and --explain's.
  json.key("name");
  if (diagnostic.rule.empty()) {
    json.null();
  } else {
    json.string(diagnostic.rule);
  }
  json.key("message");
  json.string(diagnostic.message);
  const std::pair<const char*, int64_t> numbers[] = {
      {"line", diagnostic.line}, {"column", diagnostic.column}, {"endColumn", diagnostic.endColumn}};
  for (const auto& [name, value] : numbers) {
    json.key(name);
    // The test is on the line and not on value, so all three numbers become null together.
    if (diagnostic.line == 0) {
      json.null();  // about no line: a file that cannot be opened
    } else {
      json.integer(value);
    }
  }
  json.key("source");
  // hasSource tells a line that is empty, written as "", from a finding with no line to show,
  // written as null.
  if (diagnostic.hasSource) {
    json.string(diagnostic.source);
  } else {
    json.null();
  }
  json.endObject();
}

}  // namespace

void appendCheckJson(std::string& out, const std::vector<FileDiagnostics>& files) {
  JsonWriter json(out);
  json.beginObject();
  json.key("files");
  json.beginArray();
  for (const FileDiagnostics& file : files) {
    json.beginObject();
    json.key("file");
    json.string(file.name);
    json.key("diagnostics");
    json.beginArray();
    for (const Diagnostic& diagnostic : file.diagnostics) writeDiagnosticJson(json, diagnostic);
    json.endArray();
    json.endObject();
  }
  json.endArray();
  json.endObject();
  out += '\n';
}

}  // namespace pondmap::check
