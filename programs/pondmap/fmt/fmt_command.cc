#include "fmt/fmt_command.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

#include "common/canonical_text.h"
#include "common/check_diagnostics.h"
#include "common/failure.h"
#include "common/github_annotation.h"
#include "common/map_inputs.h"
#include "common/output_file.h"
#include "common/output_target.h"
#include "common/warning_choices.h"
#include "fmt/map_reading.h"
#include "lib/fatal.h"
#include "lib/fields.h"
#include "lib/numbertext.h"
#include "lib/quote.h"

namespace pondmap::fmt {

namespace {

// What the reading notes of a value it reads otherwise than written: the
// canonical form would state the value read.
constexpr NoteKind kValueChanges[] = {NoteKind::kOutOfRange, NoteKind::kNotAnInteger, NoteKind::kTabInField,
                                      NoteKind::kEmptyField};

// "dropped 3 lines after the last vertex" (blank ones: a map read
// leniently is left as it is) of `lines` after the map, as far as they
// were counted (`whole`: all of them), or nothing.
std::string droppedText(size_t lines, bool whole) {
  if (lines == 0 && whole) return "";
  return joined({"dropped ", whole ? "" : "more than ", std::to_string(lines),
                 lines == 1 ? " line" : " lines", " after the last vertex"});
}

// The line of the first note of `kinds`, where there is one.
std::optional<int64_t> firstLineOf(const ReadNotes& notes, std::span<const NoteKind> kinds) {
  std::optional<int64_t> first;
  for (const ReadNote& note : notes.list) {
    if (std::find(kinds.begin(), kinds.end(), note.kind) != kinds.end() && (!first || note.line < *first))
      first = note.line;
  }
  return first;
}

// The first line of the file that fmt leaves as it is that shows why.
int64_t lineLeftFor(const ReadNotes& notes) {
  constexpr NoteKind kLenient[] = {NoteKind::kOutOfRange, NoteKind::kNotAnInteger, NoteKind::kTabInField,
                                   NoteKind::kEmptyField, NoteKind::kExtraFields,  NoteKind::kMissingLines,
                                   NoteKind::kUnreadText};
  return firstLineOf(notes, kLenient).value_or(1);
}

// The first line where the file and its canonical form part.
int64_t firstChangedLine(const MapReading& read, const std::string& canonical) {
  const auto parting = std::mismatch(read.head.begin(), read.head.end(), canonical.begin(), canonical.end());
  return std::count(read.head.begin(), parting.first, '\n') + 1;
}

// What --check says of a file that is not canonical, or cannot be read or
// is left as it is (`problem`), on standard error or, for GitHub, as an
// annotation on standard output.
void sayChecked(const std::string& file, const FmtRequest& request, const std::string& problem, int64_t line,
                BufferedOutput& out, Report& report) {
  if (!request.github) {
    if (problem.empty()) return report.note("would reformat " + shownName(file));
    return report.failure(problem);
  }
  const std::string name = nameOfInput(file);
  out.text() += githubAnnotation(
      "error", {name, line}, "fmt",
      problem.empty() ? "not in fmt's canonical form; pondmap fmt -i " + name + " writes it so" : problem);
}

// What fmt says of a file it leaves as it is, `why` saying why: the same
// words wherever fmt runs (the command line, the editor, the browser).
std::string leftMessage(const std::string& file, const std::string& why) {
  return joined({shownName(file), ": left as it is: ", why, "; pondmap check ", shownName(file),
                 " says where, and check --fix mends what it can"});
}

// Say why `file` is left as it is, to `report` or as GitHub's annotation
// at the first line read leniently.
void sayLeft(const std::string& file, const FmtRequest& request, const MapReading& read,
             const std::string& why, BufferedOutput& out, Report& report) {
  const std::string problem = leftMessage(file, why);
  if (request.check && request.github)
    return sayChecked(file, request, problem, lineLeftFor(read.notes), out, report);
  report.failure(problem);
}

// One file: 0, 1 (--check, not canonical) or 2 (cannot be read, or left as it is).
int formatOne(const std::string& file, const FmtRequest& request, const check::WarningChoices& choices,
              BufferedOutput& out, Report& report) {
  MapReading read;
  try {
    if (request.inPlace) {
      if (const std::optional<std::string> why = whyNotRewritable("fmt -i", file)) throw PondmapFailure(*why);
    }
    read = readForFormatting(file);
  } catch (const PondmapFailure& failure) {
    if (!request.inPlace && !request.check) throw;
    if (request.check) {
      // Placed at its line, or at the first where it is about none.
      sayChecked(file, request, failure.what(), std::max<int64_t>(failure.place().line, 1), out, report);
    } else {
      report.failure(failure.what());
    }
    return kFatalExitStatus;
  }
  if (const std::optional<std::string> why = whyLeftAsItIs(file, read.notes, choices)) {
    sayLeft(file, request, read, *why, out, report);
    return kFatalExitStatus;
  }
  const std::string canonical = canonicalText(read.map);
  if (request.check) {
    if (read.holdsExactly(canonical)) return 0;
    sayChecked(file, request, "", firstChangedLine(read, canonical), out, report);
    return 1;
  }
  if (!request.inPlace) {
    out.writePiece(canonical);
  } else if (!read.holdsExactly(canonical)) {
    OutputFile(file).commit(canonical);  // a file already canonical is left as it is
  }
  // Said once it is done: a rewrite that fails has dropped nothing.
  if (request.quiet) return 0;
  const std::string dropped = droppedText(read.linesAfter, read.wholeFile);
  if (!dropped.empty()) report.note(shownName(file) + ": " + dropped);
  return 0;
}

}  // namespace

std::optional<std::string> whyLeftAsItIs(const std::string& file, const ReadNotes& notes,
                                         const check::WarningChoices& choices) {
  size_t changed = 0;
  int64_t fields = 0;
  bool unread = false, missing = false;
  for (const ReadNote& note : notes.list) {
    if (std::find(std::begin(kValueChanges), std::end(kValueChanges), note.kind) != std::end(kValueChanges))
      ++changed;
    fields += note.kind == NoteKind::kExtraFields ? note.amount : 0;
    unread = unread || note.kind == NoteKind::kUnreadText;
    missing = missing || note.kind == NoteKind::kMissingLines;
  }
  std::vector<std::string> reasons;
  if (changed > 0)
    reasons.push_back(joined(
        {std::to_string(changed), changed == 1 ? " value" : " values", " read otherwise than written"}));
  if (fields > 0)
    reasons.push_back(joined({std::to_string(fields), fields == 1 ? " field" : " fields", " dropped"}));
  if (unread) reasons.emplace_back("the text after the last vertex dropped");
  if (missing) reasons.emplace_back("lines the counts announce but the file lacks made up as zeros");
  // What the project's settings make an error of the rest (a path of
  // length zero under -Werror, say), from the same notes.
  const check::FileDiagnostics found = check::diagnoseReading(
      file, [&notes](ReadNotes* copy) { *copy = notes; }, choices);
  for (const check::Diagnostic& finding : found.diagnostics) {
    if (finding.severity == check::Severity::kError && reasons.empty()) {
      reasons.push_back(
          joined({"check calls line ", std::to_string(finding.line), " an error [", finding.rule, "]"}));
    }
  }
  if (reasons.empty()) return std::nullopt;
  std::string why = reasons.front();
  for (size_t i = 1; i < reasons.size(); ++i) why += (i + 1 == reasons.size() ? " and " : ", ") + reasons[i];
  return why;
}

std::string formattedBytes(std::string_view bytes, const std::string& name,
                           const check::WarningChoices& choices, Report& report) {
  ReadNotes notes;
  const Map map = readMapBytes(bytes, name, &notes);
  if (const std::optional<std::string> why = whyLeftAsItIs(name, notes, choices)) {
    throw PondmapFailure(leftMessage(name, *why));
  }
  // A line feed ends a line, and so does the end after other bytes.
  const size_t lines = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) +
                       (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
  const std::string dropped = droppedText(lines - std::min(lines, notes.lines.size()), true);
  if (!dropped.empty()) report.note(shownName(name) + ": " + dropped);
  return canonicalText(map);
}

int formatMaps(const std::vector<std::string>& given, const FmtRequest& request, BufferedOutput& out,
               Report& report) {
  ProjectFiles projects(request.project);
  const std::vector<std::string> files = projects.keptFiles(given);
  if (!request.inPlace && !request.check && files.size() > 1) {
    throw PondmapFailure(
        "fmt writes one map to standard output, where several would run together; give one map, or -i "
        "to rewrite each file in place");
  }
  if (request.inPlace && std::find(files.begin(), files.end(), "-") != files.end()) {
    throw PondmapFailure("fmt -i: - (standard input) cannot be rewritten in place");
  }
  int status = 0;
  for (const std::string& file : files) {
    FmtRequest forFile = request;
    const ProjectSettings& settings = projects.settingsFor(file);
    forFile.quiet = request.quiet || settings.fmtQuiet;
    status = std::max(status, formatOne(file, forFile, check::warningChoicesOf(settings, {}), out, report));
  }
  out.flush();
  return status;
}

}  // namespace pondmap::fmt
