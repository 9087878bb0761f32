/*
 * Writes the findings of check as one SARIF document, straight into the caller's string through a
 * JsonWriter. A single list of rules is built first and serves twice: the tool's section prints
 * it, and each result points into it by index, so both must get the same list in the same order.
 * Each file's diagnostics are then walked in order, a finding taking the explaining notes right
 * after it as related locations and the matching mends as fixes. The writers emit keys and values
 * in nesting order, so every begin needs its end on the same path. Standard input has no address,
 * so its results carry no locations or fixes.
 */
#include "check/check_sarif.h"

#include <algorithm>
#include <cstdint>

#include "check/check_rules.h"
#include "check/finding_identity.h"
#include "lib/formats/json_writer.h"
#include "lib/numbertext.h"
#include "lib/quote.h"

namespace pondmap::check {

namespace {

constexpr std::string_view kBaseId = "SRCROOT";
// Indexed by the value of Severity, so the order here must stay that of the enum: error, warning,
// note.
constexpr std::string_view kLevels[] = {"error", "warning", "note"};

std::string_view levelOf(Severity severity) { return kLevels[static_cast<size_t>(severity)]; }

// The code point that byte position `column` (from 1) of `source` starts,
// counted from 1: SARIF's columns count characters, not bytes.
int64_t codePointColumn(std::string_view source, int64_t column) {
  // A column below 1 counts as 1, so the subtraction cannot wrap round. With a two-byte character
  // first in the line, column 3 gives 2 bytes before it, which are one character, and so the
  // result is 2.
  const size_t bytes = static_cast<size_t>(std::max<int64_t>(column, 1) - 1);
  // The source may be cut to its first kept bytes while the column still points past them. Each
  // byte past the end then counts as one character: column 6 of a 3-byte ASCII source has 5 bytes
  // before it, 2 of them beyond, and gives 3 + 1 + 2 = 6.
  const int64_t beyond =
      std::max<int64_t>(0, static_cast<int64_t>(bytes) - static_cast<int64_t>(source.size()));
  return static_cast<int64_t>(amountCharacters(source.substr(0, std::min(bytes, source.size())))) + 1 +
         beyond;
}

// Every rule, warnings first, in the order --list-warnings gives them.
struct Rule {
  // Views only: the strings they are taken from must outlive the list.
  std::string_view name, help;
  Severity level;
  bool warning;
};

// A rule's position in this list is the ruleIndex of its results.
std::vector<Rule> allRules() {
  std::vector<Rule> rules;
  for (const WarningKind& warning : warningKinds()) {
    rules.push_back({warning.name, warning.help, Severity::kWarning, true});
  }
  for (const OtherRule& rule : otherRules()) rules.push_back({rule.name, rule.help, rule.severity, false});
  return rules;
}

// SARIF wraps messages, descriptions and inserted content alike in an object with a "text" member.
void writeText(JsonWriter& json, std::string_view key, std::string_view text) {
  json.key(key);
  json.beginObject();
  json.key("text");
  json.string(text);
  json.endObject();
}

void writeRules(JsonWriter& json, const std::vector<Rule>& rules) {
  json.key("rules");
  json.beginArray();
  for (const Rule& rule : rules) {
    json.beginObject();
    json.key("id");
    json.string(rule.name);
    writeText(json, "shortDescription", rule.help);
    // The text --explain prints, and for a warning how to turn it off.
    std::string full = explainedText(rule.name);
    // Only warnings have flags to govern them, so errors and the note get no such line.
    if (rule.warning) {
      full += joined(
          {"\nTurn it off with -Wno-", rule.name, ", or make it an error with -Werror=", rule.name, ".\n"});
    }
    writeText(json, "fullDescription", full);
    // The level a rule has by default. A result states its own, which may differ: a warning that
    // -Werror made an error is "warning" here and "error" there.
    json.key("defaultConfiguration");
    json.beginObject();
    json.key("level");
    json.string(levelOf(rule.level));
    json.endObject();
    json.endObject();
  }
  json.endArray();
}

// The place of a finding: its file (none for standard input, which has no
// address) and, where it has one, its line and columns.
void writeArtifactLocation(JsonWriter& json, const FileDiagnostics& file) {
  // Standard input is not checked for here; callers must rule it out first.
  json.key("artifactLocation");
  json.beginObject();
  json.key("uri");
  const bool absolute = !file.name.empty() && file.name.front() == '/';
  json.string(absolute ? "file://" + uriPathOf(file.name) : uriPathOf(file.name));
  if (!absolute) {
    json.key("uriBaseId");
    json.string(kBaseId);
  }
  json.endObject();
}

void writePhysicalLocation(JsonWriter& json, const FileDiagnostics& file, const Diagnostic& diagnostic) {
  json.key("physicalLocation");
  json.beginObject();
  writeArtifactLocation(json, file);
  if (diagnostic.line > 0) {
    json.key("region");
    json.beginObject();
    json.key("startLine");
    json.integer(diagnostic.line);
    json.key("startColumn");
    json.integer(codePointColumn(diagnostic.source, diagnostic.column));
    // Both sides take the end as exclusive, so it needs no adjusting: columns 3 to 5 of an ASCII
    // line cover characters 3 and 4.
    json.key("endColumn");
    json.integer(codePointColumn(diagnostic.source, diagnostic.endColumn));
    json.endObject();
  }
  json.endObject();
}

bool isStandardInput(const FileDiagnostics& file) { return file.name == "<stdin>"; }

// The notes at `notes` that explain the finding before them, as its
// related locations.
void writeRelated(JsonWriter& json, const FileDiagnostics& file, std::span<const Diagnostic> notes) {
  // Returns before the key is written, so a finding without notes has no empty array.
  if (notes.empty()) return;
  json.key("relatedLocations");
  json.beginArray();
  for (size_t i = 0; i < notes.size(); ++i) {
    json.beginObject();
    // The ids count from 0 anew in each result.
    json.key("id");
    json.integer(static_cast<int64_t>(i));
    writeText(json, "message", notes[i].message);
    if (!isStandardInput(file)) writePhysicalLocation(json, file, notes[i]);
    json.endObject();
  }
  json.endArray();
}

// The bytes an edit replaces: a line's by its line and columns (and bytes
// too), the whole file's by its bytes alone, since SARIF's lines end at a
// carriage return as well, which such an edit changes.
void writeDeletedRegion(JsonWriter& json, const Edit& edit) {
  json.key("deletedRegion");
  json.beginObject();
  // The region runs from the first character to just after the last, leaving the line end alone:
  // replacing "ab" gives columns 1 to 3.
  if (edit.line > 0) {
    json.key("startLine");
    json.integer(edit.line);
    json.key("startColumn");
    json.integer(1);
    json.key("endLine");
    json.integer(edit.line);
    json.key("endColumn");
    json.integer(static_cast<int64_t>(amountCharacters(edit.replaced)) + 1);
  }
  json.key("byteOffset");
  json.integer(static_cast<int64_t>(edit.offset));
  json.key("byteLength");
  json.integer(static_cast<int64_t>(edit.length));
  json.endObject();
}

// The mends of the finding, each a fix of one replacement.
void writeFixes(JsonWriter& json, const FileDiagnostics& file, const Diagnostic& diagnostic,
                std::span<const Fix> mends) {
  // Matched by the line the finding is reported at, not the line changed, which may be another. A
  // mend with several rules appears under each finding on that line whose rule it names.
  const auto mending = [&diagnostic](const Fix& fix) {
    return fix.findingLine == diagnostic.line &&
           std::find(fix.rules.begin(), fix.rules.end(), diagnostic.rule) != fix.rules.end();
  };
  // Asked before the key is written, so that "fixes" never holds an empty array.
  if (isStandardInput(file) || std::none_of(mends.begin(), mends.end(), mending)) return;
  json.key("fixes");
  json.beginArray();
  for (const Fix& fix : mends) {
    if (!mending(fix)) continue;
    json.beginObject();
    writeText(json, "description", fix.what);
    json.key("artifactChanges");
    json.beginArray();
    json.beginObject();
    writeArtifactLocation(json, file);
    json.key("replacements");
    json.beginArray();
    json.beginObject();
    writeDeletedRegion(json, fix.edit);
    writeText(json, "insertedContent", fix.edit.text);
    json.endObject();
    json.endArray();
    json.endObject();
    json.endArray();
    json.endObject();
  }
  json.endArray();
}

void writeResult(JsonWriter& json, const FileDiagnostics& file, const Diagnostic& diagnostic,
                 std::span<const Diagnostic> explaining, std::span<const Fix> mends,
                 const std::vector<Rule>& rules, const std::string& fingerprint) {
  // The index is the distance from the start of the list, so the finding's rule must be one of
  // those in it.
  const auto rule =
      std::find_if(rules.begin(), rules.end(), [&](const Rule& r) { return r.name == diagnostic.rule; });
  json.beginObject();
  json.key("ruleId");
  json.string(diagnostic.rule);
  json.key("ruleIndex");
  json.integer(rule - rules.begin());
  json.key("level");
  json.string(levelOf(diagnostic.severity));
  // With no location to name the source, the message itself says it came from standard input.
  writeText(json, "message", isStandardInput(file) ? "<stdin>: " + diagnostic.message : diagnostic.message);
  if (!isStandardInput(file)) {
    json.key("locations");
    json.beginArray();
    json.beginObject();
    writePhysicalLocation(json, file, diagnostic);
    json.endObject();
    json.endArray();
  }
  writeRelated(json, file, explaining);
  writeFixes(json, file, diagnostic, mends);
  json.key("partialFingerprints");
  json.beginObject();
  json.key(kFingerprintKey);
  json.string(fingerprint);
  json.endObject();
  json.endObject();
}

void writeResults(JsonWriter& json, const std::vector<FileDiagnostics>& files,
                  const std::vector<std::vector<Fix>>& mends, const std::vector<Rule>& rules) {
  json.key("results");
  json.beginArray();
  for (size_t f = 0; f < files.size(); ++f) {
    const FileDiagnostics& file = files[f];
    // The list of mends may be shorter than that of files; a file past its end has none.
    const std::span<const Fix> fileMends = f < mends.size() ? std::span(mends[f]) : std::span<const Fix>();
    const std::vector<Diagnostic>& found = file.diagnostics;
    // Holds one entry for each diagnostic, explaining notes included, so the index of a finding
    // serves for both lists.
    const std::vector<std::string> fingerprints = fingerprintsOf(file);
    for (size_t i = 0; i < found.size();) {
      // Takes a finding with the notes that follow it. For a warning, an error, its note and a
      // warning, the groups start at 0, 1 and 3, and the note gets no result of its own. A note
      // that comes first in the file still starts a group.
      size_t end = i + 1;
      while (end < found.size() && found[end].explains) ++end;
      writeResult(json, file, found[i], std::span(found).subspan(i + 1, end - i - 1), fileMends, rules,
                  fingerprints[i]);
      i = end;
    }
  }
  json.endArray();
}

void writeTool(JsonWriter& json, const std::vector<Rule>& rules) {
  json.key("tool");
  json.beginObject();
  json.key("driver");
  json.beginObject();
  json.key("name");
  json.string("pondmap");
  json.key("version");
  json.string(PONDMAP_VERSION);
  writeRules(json, rules);
  json.endObject();
  json.endObject();
}

}  // namespace

void appendCheckSarif(std::string& out, const std::vector<FileDiagnostics>& files,
                      const std::vector<std::vector<Fix>>& mends, std::string_view workingFolder) {
  const std::vector<Rule> rules = allRules();
  JsonWriter json(out);
  json.beginObject();
  json.key("version");
  json.string("2.1.0");
  json.key("$schema");
  json.string("https://json.schemastore.org/sarif-2.1.0.json");
  json.key("runs");
  json.beginArray();
  json.beginObject();
  writeTool(json, rules);
  // Defines the base that relative file names refer to; its key must be the one
  // writeArtifactLocation writes.
  json.key("originalUriBaseIds");
  json.beginObject();
  json.key(kBaseId);
  json.beginObject();
  json.key("uri");
  json.string(folderUriOf(workingFolder));
  json.endObject();
  json.endObject();
  // Must agree with how codePointColumn and writeDeletedRegion count, or readers would misplace
  // columns after a multi-byte character.
  json.key("columnKind");
  json.string("unicodeCodePoints");
  writeResults(json, files, mends, rules);
  json.endObject();
  json.endArray();
  json.endObject();
  out += '\n';
}

}  // namespace pondmap::check
