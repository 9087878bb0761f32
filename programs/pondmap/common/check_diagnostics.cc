#include "common/check_diagnostics.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <utility>

#include "common/check_hints.h"
#include "common/map_inputs.h"
#include "lib/fatal.h"
#include "lib/quote.h"

namespace pondmap::check {

namespace {

constexpr WarningKind kWarnings[] = {
    {NoteKind::kEmptyField, "empty-field",
     "Two spaces in a row, or one at the start or end of a line, make an empty field: it reads as 0 and "
     "the fields after it shift by one."},
    {NoteKind::kTabInField, "tab-in-field",
     "A tab does not separate fields: it belongs to the field, which is then no integer."},
    {NoteKind::kNotAnInteger, "not-an-integer", "A coordinate that is not an integer reads as 0."},
    {NoteKind::kOutOfRange, "out-of-range", "A coordinate beyond -128..127 reads as the nearer bound."},
    {NoteKind::kExtraFields, "extra-fields",
     "Fields after the four of a path or the two of a vertex are ignored."},
    {NoteKind::kMissingLines, "missing-lines",
     "A section with fewer lines than its count: the missing paths and vertices read as zeros, the missing "
     "ponds as empty."},
    {NoteKind::kUnreadText, "unread-text", "Text after the last announced vertex is never read."},
    {NoteKind::kZeroLengthPath, "zero-length-path",
     "A path whose start is its end has no line: a vertex away from its point measures NaN, and so does the "
     "result."},
    {NoteKind::kNoPair, "no-pair",
     "A map without a path or without a vertex measures nothing: ponddist's result is the largest double."},
};

// What makes ponddist stop, by the kind of stop; and the one note of
// check's own.
constexpr OtherRule kOtherRules[] = {
    {Severity::kError, "cannot-open", "The file cannot be opened: it does not exist, or may not be read."},
    {Severity::kError, "cannot-read",
     "Reading the file failed part way (an input error, or a folder that cannot be listed)."},
    {Severity::kError, "bad-count",
     "A count is not a whole number, or the file ends before it: ponddist stops there."},
    {Severity::kError, "count-out-of-range", "A count above 127: ponddist stops there."},
    {Severity::kError, "negative-count", "A count below 0: ponddist stops there."},
    {Severity::kError, "too-few-fields",
     "A path line with fewer than four fields, or a vertex line with fewer than two: ponddist stops there."},
    {Severity::kError, "line-too-long", "A line longer than 65535 bytes, which the reader cannot hold."},
    {Severity::kError, "out-of-memory", "The maps read fill the memory there is."},
    {Severity::kError, "reading-stopped", "ponddist stops on the file."},
    {Severity::kNote, "stopped-looking",
     "The look for text after the map went no further than 1 MiB past its end."},
};

// The rule of a stop of `kind`: the order of StopKind, the first being
// kOther.
std::string_view ruleOf(StopKind kind) {
  static constexpr std::string_view kByKind[] = {"reading-stopped", "cannot-open",        "cannot-read",
                                                 "bad-count",       "count-out-of-range", "negative-count",
                                                 "too-few-fields",  "line-too-long",      "out-of-memory"};
  return kByKind[static_cast<size_t>(kind)];
}

const WarningKind* warningOf(NoteKind kind) {
  const auto* found = std::find_if(std::begin(kWarnings), std::end(kWarnings),
                                   [kind](const WarningKind& warning) { return warning.kind == kind; });
  return found == std::end(kWarnings) ? nullptr : found;
}

bool hasLine(const ReadNotes& notes, int64_t line) {
  return line >= 1 && static_cast<size_t>(line) <= notes.lines.size();
}

std::string sourceOf(const ReadNotes& notes, int64_t line) {
  return hasLine(notes, line) ? notes.lines[static_cast<size_t>(line - 1)] : "";
}

// A note as a diagnostic: a warning under its name (an error where chosen
// so), or a plain note. Nothing for a warning turned off.
bool diagnosticOf(const ReadNote& note, const ReadNotes& notes, const WarningChoices& choices,
                  Diagnostic& out) {
  out = {Severity::kNote,
         "",
         "",
         note.text,
         note.line,
         note.column,
         note.endColumn,
         sourceOf(notes, note.line),
         hasLine(notes, note.line)};
  if (note.kind == NoteKind::kUnreadText) {
    out.source = notes.tailText;
    out.hasSource = true;
  }
  out.explains = note.kind == NoteKind::kWhyStopped;
  if (note.kind == NoteKind::kStoppedLooking) out.rule = "stopped-looking";
  const WarningKind* warning = warningOf(note.kind);
  if (warning == nullptr) return true;
  if (choices.off.contains(warning->name)) return false;
  out.name = warning->name;
  out.rule = warning->name;
  out.severity =
      choices.allAsErrors || choices.asErrors.contains(warning->name) ? Severity::kError : Severity::kWarning;
  return true;
}

// What stopped the reading: at the place the note that explains it names
// (which for a file that ends early is its end, not a line it does not
// have), or else the whole of the line it names.
Diagnostic diagnosticOf(const FatalStopError& stop, const ReadNotes& notes) {
  const auto why = std::find_if(notes.list.begin(), notes.list.end(),
                                [](const ReadNote& note) { return note.kind == NoteKind::kWhyStopped; });
  if (why != notes.list.end()) {
    return {Severity::kError,
            "",
            std::string(ruleOf(stop.kind)),
            stop.message,
            why->line,
            why->column,
            why->endColumn,
            sourceOf(notes, why->line),
            hasLine(notes, why->line)};
  }
  const std::string source = sourceOf(notes, stop.line);
  // A file that cannot be opened or read is about no line of it; it is said
  // at line 1, where whatever reads FILE:LINE (a CI's problem matcher, an
  // editor) finds it.
  return {Severity::kError,
          "",
          std::string(ruleOf(stop.kind)),
          stop.message,
          std::max<int64_t>(stop.line, 1),
          1,
          static_cast<int64_t>(source.size()) + 1,
          source,
          hasLine(notes, stop.line)};
}

}  // namespace

std::span<const WarningKind> warningKinds() { return kWarnings; }

std::span<const OtherRule> otherRules() { return kOtherRules; }

namespace {

// What `read` (a map's reading, with the notes it is given) gives, as
// check's diagnostics of the file `name`.
FileDiagnostics diagnose(std::string name, std::string shown, const std::function<void(ReadNotes*)>& read,
                         const WarningChoices& choices) {
  FileDiagnostics result{std::move(name), std::move(shown), {}};
  ReadNotes notes;
  std::optional<FatalStopError> stop;
  try {
    read(&notes);
  } catch (FatalStopError& caught) {
    stop = std::move(caught);
  }
  // In file order, whatever order the reader found them in; the notes that
  // explain a stop come after it.
  std::stable_sort(notes.list.begin(), notes.list.end(), [](const ReadNote& a, const ReadNote& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  Diagnostic diagnostic;
  std::set<std::pair<int64_t, std::string>> hinted;  // a hint once a line
  const auto addHints = [&](const Diagnostic& finding) {
    for (Diagnostic& hint : hintsFor(finding, notes)) {
      if (hinted.insert({hint.line, hint.message}).second) result.diagnostics.push_back(std::move(hint));
    }
  };
  for (const ReadNote& note : notes.list) {
    if (note.kind != NoteKind::kWhyStopped && diagnosticOf(note, notes, choices, diagnostic)) {
      result.diagnostics.push_back(diagnostic);
      addHints(diagnostic);
    }
  }
  if (!stop) return result;
  const Diagnostic stopped = diagnosticOf(*stop, notes);
  result.diagnostics.push_back(stopped);
  for (const ReadNote& note : notes.list) {
    if (note.kind == NoteKind::kWhyStopped && diagnosticOf(note, notes, choices, diagnostic)) {
      result.diagnostics.push_back(diagnostic);
    }
  }
  addHints(stopped);
  return result;
}

}  // namespace

FileDiagnostics diagnoseFile(const std::string& file, const WarningChoices& choices) {
  return diagnoseReading(
      file, [&file](ReadNotes* notes) { (void)readMapInput(file, notes); }, choices);
}

FileDiagnostics diagnoseReading(const std::string& file, const std::function<void(ReadNotes*)>& read,
                                const WarningChoices& choices) {
  return diagnose(nameOfInput(file), shownName(file), read, choices);
}

FileDiagnostics diagnoseBytes(std::string_view bytes, const std::string& name,
                              const WarningChoices& choices) {
  return diagnose(
      name, escaped(name), [bytes, &name](ReadNotes* notes) { (void)readMapBytes(bytes, name, notes); },
      choices);
}

int exitStatusOf(const std::vector<FileDiagnostics>& files) {
  int status = 0;
  for (const FileDiagnostics& file : files) {
    for (const Diagnostic& diagnostic : file.diagnostics) {
      // A note tells, but reports nothing wrong.
      if (diagnostic.severity == Severity::kNote) continue;
      status = std::max(status, diagnostic.severity == Severity::kError ? kFatalExitStatus : 1);
    }
  }
  return status;
}

}  // namespace pondmap::check
