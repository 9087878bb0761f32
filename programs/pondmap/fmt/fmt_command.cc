#include "fmt/fmt_command.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "common/canonical_text.h"
#include "common/failure.h"
#include "common/github_annotation.h"
#include "common/map_inputs.h"
#include "common/output_file.h"
#include "common/output_target.h"
#include "common/stop.h"
#include "fmt/map_reading.h"
#include "lib/fatal.h"
#include "lib/fields.h"
#include "lib/numbertext.h"
#include "lib/quote.h"

namespace pondmap::fmt {

namespace {

// "dropped 3 lines after the last vertex, 2 extra fields", or nothing.
std::string droppedText(const MapReading& read) {
  const size_t lines = read.linesAfter;
  int64_t fields = 0;
  for (const ReadNote& note : read.notes.list) {
    if (note.kind == NoteKind::kExtraFields) fields += note.amount;
  }
  std::string text;
  if (lines > 0 || !read.wholeFile) {
    text = joined({read.wholeFile ? "" : "more than ", std::to_string(lines), lines == 1 ? " line" : " lines",
                   " after the last vertex"});
  }
  if (fields > 0) {
    text += text.empty() ? "" : ", ";
    text += std::to_string(fields) + (fields == 1 ? " extra field" : " extra fields");
  }
  return text.empty() ? text : "dropped " + text;
}

// "FILE:3:5: 300 is read as 127", a line for each value the reading
// changes (a coordinate out of range, one that is no integer, an empty
// field), which the canonical form then states.
std::vector<std::string> changedValues(const std::string& file, const MapReading& read) {
  std::vector<std::string> lines;
  for (const ReadNote& note : read.notes.list) {
    const bool changes = note.kind == NoteKind::kOutOfRange || note.kind == NoteKind::kNotAnInteger ||
                         note.kind == NoteKind::kTabInField || note.kind == NoteKind::kEmptyField;
    if (!changes || note.line < 1 || static_cast<size_t>(note.line) > read.notes.lines.size()) continue;
    const std::string& text = read.notes.lines[static_cast<size_t>(note.line - 1)];
    const size_t first = static_cast<size_t>(note.column - 1);
    const std::string field =
        text.substr(std::min(first, text.size()), static_cast<size_t>(note.endColumn - note.column));
    const std::string place =
        joined({shownName(file), ":", std::to_string(note.line), ":", std::to_string(note.column), ": "});
    lines.push_back(place + (field.empty() ? std::string("an empty field") : quoted(field)) + " is read as " +
                    std::to_string(parseInt8(field).value));
  }
  return lines;
}

// The first line where the file and its canonical form part.
int64_t firstChangedLine(const MapReading& read, const std::string& canonical) {
  const auto parting = std::mismatch(read.head.begin(), read.head.end(), canonical.begin(), canonical.end());
  return std::count(read.head.begin(), parting.first, '\n') + 1;
}

// What --check says of a file that is not canonical (`changed` values read
// otherwise than written) or cannot be read (`problem`), on standard error
// or, for GitHub, as an annotation on standard output.
void sayChecked(const std::string& file, const FmtRequest& request, const std::string& problem, int64_t line,
                size_t changed, BufferedOutput& out) {
  const std::string values = changed == 0
                                 ? ""
                                 : joined({" (", std::to_string(changed), changed == 1 ? " value" : " values",
                                           " read otherwise than written)"});
  if (!request.github) {
    sayOnStandardError(problem.empty() ? "would reformat " + shownName(file) + values + "\n"
                                       : "pondmap: " + problem + "\n");
    return;
  }
  const std::string name = nameOfInput(file);
  out.text() += githubAnnotation(
      "error", {name, line}, "fmt",
      problem.empty() ? "not in fmt's canonical form" + values + "; pondmap fmt -i " + name + " writes it so"
                      : problem);
}

// One file: 0, 1 (--check, not canonical) or 2 (cannot be read).
int formatOne(const std::string& file, const FmtRequest& request, BufferedOutput& out) {
  MapReading read;
  try {
    if (request.inPlace) {
      if (const std::optional<std::string> why = whyNotRewritable("fmt -i", file)) throw UnreadableFile{*why};
    }
    read = readForFormatting(file);
  } catch (const UnreadableFile& failure) {
    if (!request.inPlace && !request.check) throw PondmapFailure(failure.message);
    if (request.check) {
      sayChecked(file, request, failure.message, 1, 0, out);
    } else {
      sayOnStandardError("pondmap: " + failure.message + "\n");
    }
    return kFatalExitStatus;
  }
  const std::string canonical = canonicalText(read.map);
  const std::vector<std::string> changed = changedValues(file, read);
  if (request.check) {
    if (read.holdsExactly(canonical)) return 0;
    sayChecked(file, request, "", firstChangedLine(read, canonical), changed.size(), out);
    return 1;
  }
  if (!request.inPlace) {
    out.writePiece(canonical);
  } else if (!read.holdsExactly(canonical)) {
    OutputFile(file).commit(canonical);  // a file already canonical is left as it is
  }
  // Said once it is done: a rewrite that fails has dropped nothing.
  if (request.quiet) return 0;
  for (const std::string& line : changed) sayOnStandardError(line + "\n");
  const std::string dropped = droppedText(read);
  if (!dropped.empty()) sayOnStandardError(shownName(file) + ": " + dropped + "\n");
  return 0;
}

}  // namespace

int formatMaps(const std::vector<std::string>& given, const FmtRequest& request, BufferedOutput& out) {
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
    forFile.quiet = request.quiet || projects.settingsFor(file).fmtQuiet;
    status = std::max(status, formatOne(file, forFile, out));
  }
  out.flush();
  return status;
}

}  // namespace pondmap::fmt
