#include "check_json.h"

#include <algorithm>

#include "json_writer.h"
#include "numbertext.h"
#include "quote.h"

namespace {

constexpr std::string_view kSeverities[] = {"error", "warning", "note"};

std::string_view severityName(Severity severity) { return kSeverities[static_cast<size_t>(severity)]; }

void writeDiagnosticJson(JsonWriter& json, const Diagnostic& diagnostic) {
  json.beginObject();
  json.key("severity");
  json.string(severityName(diagnostic.severity));
  json.key("name");
  if (diagnostic.name.empty()) {
    json.null();
  } else {
    json.string(diagnostic.name);
  }
  json.key("message");
  json.string(diagnostic.message);
  const std::pair<const char*, int64_t> numbers[] = {
      {"line", diagnostic.line}, {"column", diagnostic.column}, {"endColumn", diagnostic.endColumn}};
  for (const auto& [name, value] : numbers) {
    json.key(name);
    if (diagnostic.line == 0) {
      json.null();  // about no line: a file that cannot be opened
    } else {
      json.integer(value);
    }
  }
  json.key("source");
  if (diagnostic.hasSource) {
    json.string(diagnostic.source);
  } else {
    json.null();
  }
  json.endObject();
}

// ---- SARIF ----

// `file` as a URI reference: every byte but the unreserved ones and "/"
// percent-encoded (RFC 3986), so that any name is a valid one.
std::string uriOf(std::string_view file) {
  std::string uri;
  for (const char ch : file) {
    const auto byte = static_cast<unsigned char>(ch);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
        std::string_view("-._~/").find(ch) != std::string_view::npos) {
      uri += ch;
    } else {
      static constexpr char kUpperHex[] = "0123456789ABCDEF";  // as RFC 3986 prefers them
      uri += '%';
      uri += kUpperHex[byte >> 4];
      uri += kUpperHex[byte & 0xF];
    }
  }
  return uri;
}

// The code point that byte position `column` (from 1) of `source` starts,
// counted from 1: SARIF's columns count characters, not bytes.
int64_t codePointColumn(std::string_view source, int64_t column) {
  const size_t bytes = static_cast<size_t>(std::max<int64_t>(column, 1) - 1);
  const int64_t beyond =
      std::max<int64_t>(0, static_cast<int64_t>(bytes) - static_cast<int64_t>(source.size()));
  return static_cast<int64_t>(amountCharacters(source.substr(0, std::min(bytes, source.size())))) + 1 +
         beyond;
}

void writeRules(JsonWriter& json) {
  json.key("rules");
  json.beginArray();
  for (const WarningKind& warning : warningKinds()) {
    json.beginObject();
    json.key("id");
    json.string(warning.name);
    json.key("shortDescription");
    json.beginObject();
    json.key("text");
    json.string(warning.help);
    json.endObject();
    json.key("help");
    json.beginObject();
    json.key("text");
    json.string(joined({warning.help, " Turn it off with -Wno-", warning.name, "."}));
    json.endObject();
    json.endObject();
  }
  json.endArray();
}

void writeLocation(JsonWriter& json, const std::string& file, const Diagnostic& diagnostic) {
  json.key("locations");
  json.beginArray();
  json.beginObject();
  json.key("physicalLocation");
  json.beginObject();
  json.key("artifactLocation");
  json.beginObject();
  json.key("uri");
  json.string(uriOf(file));
  json.endObject();
  if (diagnostic.line > 0) {
    json.key("region");
    json.beginObject();
    json.key("startLine");
    json.integer(diagnostic.line);
    json.key("startColumn");
    json.integer(codePointColumn(diagnostic.source, diagnostic.column));
    json.key("endColumn");
    json.integer(codePointColumn(diagnostic.source, diagnostic.endColumn));
    json.endObject();
  }
  json.endObject();
  json.endObject();
  json.endArray();
}

void writeResult(JsonWriter& json, const std::string& file, const Diagnostic& diagnostic) {
  json.beginObject();
  if (!diagnostic.name.empty()) {
    json.key("ruleId");
    json.string(diagnostic.name);
  }
  json.key("level");
  json.string(severityName(diagnostic.severity));
  json.key("message");
  json.beginObject();
  json.key("text");
  json.string(diagnostic.message);
  json.endObject();
  writeLocation(json, file, diagnostic);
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

void appendCheckSarif(std::string& out, const std::vector<FileDiagnostics>& files) {
  JsonWriter json(out);
  json.beginObject();
  json.key("version");
  json.string("2.1.0");
  json.key("$schema");
  json.string("https://json.schemastore.org/sarif-2.1.0.json");
  json.key("runs");
  json.beginArray();
  json.beginObject();
  json.key("tool");
  json.beginObject();
  json.key("driver");
  json.beginObject();
  json.key("name");
  json.string("pondmap");
  json.key("version");
  json.string(PONDMAP_VERSION);
  writeRules(json);
  json.endObject();
  json.endObject();
  json.key("columnKind");
  json.string("unicodeCodePoints");
  json.key("results");
  json.beginArray();
  for (const FileDiagnostics& file : files) {
    for (const Diagnostic& diagnostic : file.diagnostics) writeResult(json, file.name, diagnostic);
  }
  json.endArray();
  json.endObject();
  json.endArray();
  json.endObject();
  out += '\n';
}
