/*
 * Turns the places where reading a map departs from its text into entries of ReadNotes::list, each
 * with a line and a column range. The kept text in ReadNotes::lines is shared state: it gives
 * whole-line notes their end column and tells a line that was taken from one the file never had.
 * So noteLineTaken has to run after a successful take and before the other notes on that line.
 * Notes on zero-length paths come in two steps, as their effect depends on ponds that are read
 * later.
 */
#include "lib/read_notes.h"

#include <algorithm>
#include <array>

#include "lib/distance.h"
#include "lib/numbertext.h"
#include "lib/quote.h"

namespace {

// The whole of line `line`, as far as it was kept: for a note on a line.
int64_t endOfLine(const ReadNotes& notes, int64_t line) {
  // A line that was never kept gets end column 1, which makes the range 1 to 1, an empty one. A
  // kept line of 3000 bytes ends at 1025, since only its first 1024 bytes are stored.
  if (line < 1 || static_cast<size_t>(line) > notes.lines.size()) return 1;
  return static_cast<int64_t>(notes.lines[static_cast<size_t>(line - 1)].size()) + 1;
}

void noteLine(ReadNotes& notes, NoteKind kind, int64_t line, std::string text) {
  notes.list.push_back({kind, line, 1, endOfLine(notes, line), std::move(text)});
}

// The note on a field that is read, or nothing where it reads as written.
void noteReadField(const Scanner& scanner, std::string_view line, std::string_view field, const char* name,
                   ReadNotes& notes) {
  // The order of the tests picks the message: a field with a tab is reported for the tab, whatever
  // parseInt8 made of it.
  const ParsedInt parsed = parseInt8(field);
  NoteKind kind;
  std::string text = name;
  text += ": ";
  if (field.empty()) {
    kind = NoteKind::kEmptyField;
    text += "empty field (two spaces in a row, or a space at the start or end of the line)";
  } else if (field.find('\t') != std::string_view::npos) {
    kind = NoteKind::kTabInField;
    text += quoted(field) + " holds a tab, which does not separate fields";
  } else if (parsed.status == IntStatus::kMalformed) {
    kind = NoteKind::kNotAnInteger;
    text += quoted(field) + " is not an integer";
  } else if (parsed.status == IntStatus::kOutOfRange) {
    kind = NoteKind::kOutOfRange;
    text += quoted(field) + " is out of range -128..127";
  } else {
    return;  // read as written
  }
  text += "; read as " + std::to_string(parsed.value);
  if (field.empty()) text += ", and the fields after it shift by one";
  // Pointer subtraction gives the offset, so `field` must be a view into `line`, even when it is
  // empty. An empty field gets equal start and end columns.
  const int64_t column = 1 + (field.data() - line.data());
  notes.list.push_back(
      {kind, scanner.lineNumber(), column, column + static_cast<int64_t>(field.size()), text});
}

}  // namespace

// Call this only after a take that answered true. After a failed take, lineNumber() is one past
// the last line, and the entry added here would make whyEmpty report an empty line instead of the
// end of the file.
void noteLineTaken(const Scanner& scanner, ReadNotes& notes) {
  const std::string_view text = scanner.text();
  notes.lines.resize(static_cast<size_t>(scanner.lineNumber()));
  notes.lines.back().assign(text.substr(0, std::min(text.size(), kKeptLineBytes)));
}

// The line must have at least names.size() fields, because the loop reads that many; noteTabs
// serves shorter lines. The array leaves room for at most four names.
void noteFields(const Scanner& scanner, std::span<const char* const> names, ReadNotes& notes) {
  const std::string_view line = scanner.text();
  std::array<std::string_view, 5> fields;  // the read ones and the first extra
  const size_t amountFields = splitFields(line, std::span(fields).first(names.size() + 1));
  for (size_t i = 0; i < names.size(); ++i) noteReadField(scanner, line, fields[i], names[i], notes);
  if (amountFields <= names.size()) return;
  // Spaces at the end of the line make empty fields there, but drop
  // nothing: only the extra fields before them count.
  const size_t lastText = line.find_last_not_of(' ');
  const size_t trailing = lastText == std::string_view::npos ? line.size() : line.size() - lastText - 1;
  // With two names, "1 2 3  " splits into five fields, two of them made by the trailing spaces: 5
  // - 2 - 2 leaves one extra, at columns 5 to 6. The min keeps the unsigned subtraction from
  // wrapping: "1  " has one field past the names but two trailing spaces.
  const size_t extra = amountFields - names.size() - std::min(trailing, amountFields - names.size());
  if (extra == 0) return;
  const int64_t column = 1 + (fields[names.size()].data() - line.data());
  notes.list.push_back({NoteKind::kExtraFields, scanner.lineNumber(), column,
                        static_cast<int64_t>(line.size() - trailing) + 1,
                        std::to_string(extra) + (extra == 1 ? " extra field" : " extra fields") + " ignored",
                        static_cast<int64_t>(extra)});
}

void noteTabs(const Scanner& scanner, ReadNotes& notes) {
  const std::string_view line = scanner.text();
  // Running while start equals the size also visits an empty last field. At the last field end is
  // the line's size, so start moves past it and the loop ends.
  for (size_t start = 0; start <= line.size();) {
    const size_t end = std::min(line.find(' ', start), line.size());
    const std::string_view field = line.substr(start, end - start);
    if (field.find('\t') != std::string_view::npos) {
      notes.list.push_back({NoteKind::kTabInField, scanner.lineNumber(), static_cast<int64_t>(start) + 1,
                            static_cast<int64_t>(end) + 1,
                            quoted(field) + " holds a tab, which does not separate fields"});
    }
    start = end + 1;
  }
}

// `found` must not exceed `amount`, or the unsigned difference wraps. With 5 announced and 3
// found, the text speaks of the missing 2, and the note's amount is 3.
void noteShortSection(ReadNotes& notes, int64_t countLine, int64_t amount, size_t found, const char* things,
                      const char* missingReadAs) {
  noteLine(notes, NoteKind::kMissingLines, countLine,
           std::to_string(amount) + " " + things + " announced, " + std::to_string(found) +
               " found before the end of the file: the missing " +
               std::to_string(static_cast<size_t>(amount) - found) + " " + missingReadAs);
  notes.list.back().amount = static_cast<int64_t>(found);
}

namespace {

constexpr std::string_view kPointPathNote = "path of length zero: it has no line";

}  // namespace

void notePointPath(const Scanner& scanner, ReadNotes& notes) {
  noteLine(notes, NoteKind::kZeroLengthPath, scanner.lineNumber(), std::string(kPointPathNote));
}

void explainPointPaths(const Map& map, ReadNotes& notes) {
  // Path i is read from line i + 2, after the path count.
  for (ReadNote& note : notes.list) {
    if (note.kind != NoteKind::kZeroLengthPath) continue;
    switch (resultOfPointPath(map.paths[static_cast<size_t>(note.line - 2)], map.ponds)) {
      case PointPathResult::kNaN:
        note.text += ", so its distances are NaN, and so is the result";
        break;
      case PointPathResult::kZero:
        note.text += ", but every vertex lies on its point and measures 0";
        break;
      case PointPathResult::kNothingMeasured:
        note.text += ", but the map has no vertex to measure against it";
        break;
    }
  }
}

void noteNoPair(const Map& map, int64_t pondCountLine, ReadNotes& notes) {
  constexpr std::string_view kResult = ", so ponddist's result is the largest double, printed in 309 digits";
  if (map.paths.empty()) {
    noteLine(notes, NoteKind::kNoPair, 1, joined({"no pair to measure: the map has no path", kResult}));
    return;
  }
  // Ponds may exist and still hold no vertex, so the test is whether the iteration yields
  // anything.
  if (MapVertices(map.ponds).begin() == std::default_sentinel) {
    noteLine(notes, NoteKind::kNoPair, pondCountLine,
             joined({"no pair to measure: ",
                     map.ponds.empty() ? "the map has no pond" : "no pond has a vertex", kResult}));
  }
}

void noteUnreadText(Scanner& scanner, ReadNotes& notes) {
  // As far as 1 MiB past the last announced vertex: enough for any honest
  // file, and a bound for an endless one (a FIFO fed by `yes`).
  constexpr size_t kTailLimit = size_t{1} << 20;
  // The scan moves the scanner past the bytes it looks at, so no line may be needed from it
  // afterwards. A blank rest or a failed read leaves no note.
  ScanTail tail = scanner.scanTail(kTailLimit);
  if (tail.kind == ScanTail::Kind::kText) {
    notes.tailText = std::move(tail.text);
    notes.list.push_back({NoteKind::kUnreadText, tail.line, tail.column,
                          static_cast<int64_t>(notes.tailText.size()) + 1,
                          "text after the last announced vertex is never read"});
  } else if (tail.kind == ScanTail::Kind::kLimitReached) {
    notes.list.push_back({NoteKind::kStoppedLooking, tail.line, 1, 1,
                          "stopped looking for text after the map 1 MiB past its end"});
  }
}

namespace {

// Why a count's text is empty.
std::string whyEmpty(const Scanner& scanner, std::string_view what, const ReadNotes& notes) {
  if (static_cast<size_t>(scanner.lineNumber()) <= notes.lines.size()) return "the line is empty";
  if (scanner.error() == ScanError::kLineTooLong) {
    return "the line is longer than " + std::to_string(kMaxLineLength - 1) + " bytes, so it reads as empty";
  }
  if (scanner.error() == ScanError::kReadFailed) return "reading failed here, so what follows reads as empty";
  if (notes.lines.empty()) return "the file is empty";
  return joined({"the file ends before the ", what});
}

}  // namespace

void explainBadCount(const Scanner& scanner, std::string_view what, const ParsedInt& count,
                     ReadNotes& notes) {
  const std::string_view text = scanner.text();
  std::string why;
  // A count such as -3 parses well but is refused here for its sign.
  if (count.status == IntStatus::kOutOfRange || (count.status == IntStatus::kOk && count.value < 0)) {
    why = joined({"a ", what, " is a whole number from 0 to 127"});
  } else if (text.empty()) {
    why = whyEmpty(scanner, what, notes);
  } else if (text.find('\t') != std::string_view::npos || text.find(' ') != std::string_view::npos) {
    why = "a count fills its line alone, without spaces or tabs";
  }
  // Text that fits none of the cases, such as a malformed word without spaces or tabs, gets no
  // explanation.
  if (why.empty()) return;
  const int64_t line = scanner.lineNumber();
  const bool fileEnded =
      static_cast<size_t>(line) > notes.lines.size() && scanner.error() == ScanError::kNone;
  if (fileEnded && !notes.lines.empty()) {
    // The file has no such line: at its end, after its last line.
    const auto last = static_cast<int64_t>(notes.lines.size());
    notes.list.push_back({NoteKind::kWhyStopped, last, endOfLine(notes, last), endOfLine(notes, last), why});
    return;
  }
  notes.list.push_back({NoteKind::kWhyStopped, line, 1, endOfLine(notes, line), why});
}
