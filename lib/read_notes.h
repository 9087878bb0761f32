// What a reading of a map changes or drops of what the file appears to say,
// noted where the reader finds it, for pondmap check and pondmap fmt. The
// reading itself is lenient by design, and stored maps rely on it: the
// notes say what it did, they change nothing.
#ifndef PONDDIST_READ_NOTES_H_
#define PONDDIST_READ_NOTES_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/fields.h"
#include "lib/map_model.h"
#include "lib/scanner.h"

// The kinds of note, each with a name of its own in pondmap check.
enum class NoteKind {
  kEmptyField,      // two spaces in a row, or one at the start or end: a field read as 0
  kTabInField,      // a tab inside a field, which does not separate fields
  kNotAnInteger,    // a coordinate that is no integer, read as 0
  kOutOfRange,      // a coordinate beyond -128..127, read as the bound
  kExtraFields,     // fields after those read, ignored
  kMissingLines,    // a section that ends before its count is reached
  kUnreadText,      // text after the last announced vertex, never read
  kZeroLengthPath,  // a path without a line
  kNoPair,          // a map with nothing to measure
  kStoppedLooking,  // the look past the map went no further than its limit
  kWhyStopped,      // an explanation of what stopped the reading
};

struct ReadNote {
  NoteKind kind;
  int64_t line;       // from 1
  int64_t column;     // byte position from 1 where the text concerned begins
  int64_t endColumn;  // byte position after its end; the column itself for an empty field
  std::string text;
  int64_t amount = 0;  // for kExtraFields, how many; for kMissingLines, how many were found
};

struct ReadNotes {
  std::vector<ReadNote> list;  // in the order found, which is not always file order
  // The text of every line taken, as far as kKeptLineBytes of each (more is
  // never shown), by line number from 1.
  std::vector<std::string> lines;
  // The first line past the map that is more than blanks, where one was
  // looked for and found (its number is that of the kUnreadText note).
  std::string tailText;
};

inline constexpr size_t kKeptLineBytes = 1024;

// ---- For the reader ----

// Keep the line the scanner took last.
void noteLineTaken(const Scanner& scanner, ReadNotes& notes);

// What reading a path or vertex line changes: the fields read (named in
// `names`, in order) and the fields ignored after them.
void noteFields(const Scanner& scanner, std::span<const char* const> names, ReadNotes& notes);

// Every field of the line last taken that holds a tab: for a line that has
// too few fields to read, which a tab meant as a separator explains.
void noteTabs(const Scanner& scanner, ReadNotes& notes);

// A section that ends before its count is reached, at the count's line.
void noteShortSection(ReadNotes& notes, int64_t countLine, int64_t amount, size_t found, const char* things,
                      const char* missingReadAs);

// A path of length zero, read from the line last taken; what it gives is
// told once the ponds are read, by explainPointPaths.
void notePointPath(const Scanner& scanner, ReadNotes& notes);
void explainPointPaths(const Map& map, ReadNotes& notes);

// A map without a pair: nothing is measured, and ponddist's result is the
// largest double.
void noteNoPair(const Map& map, int64_t pondCountLine, ReadNotes& notes);

// Look past the last announced vertex, as far as a limit, for text that is
// never read.
void noteUnreadText(Scanner& scanner, ReadNotes& notes);

// Why a count could not be taken (`what` names it): the file is empty or
// ends before it, its line is too long to hold, or it is out of range.
void explainBadCount(const Scanner& scanner, std::string_view what, const ParsedInt& count, ReadNotes& notes);

#endif  // PONDDIST_READ_NOTES_H_
