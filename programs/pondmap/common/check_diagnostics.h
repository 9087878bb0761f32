// What pondmap check finds in a map file, as diagnostics in the form
// compilers give them (a severity, a stable name for each kind of warning,
// the message, the place and the line it is on), whatever they are then
// written as: text, JSON or SARIF.
#ifndef PONDMAP_CHECK_DIAGNOSTICS_H_
#define PONDMAP_CHECK_DIAGNOSTICS_H_

#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/diagnostic.h"
#include "lib/read_notes.h"

namespace pondmap::check {

// A kind of warning: its name, and a line of help on what it means.
struct WarningKind {
  NoteKind kind;
  std::string_view name;
  std::string_view help;
};
std::span<const WarningKind> warningKinds();

// A rule of check's that is no warning: what makes ponddist stop (always an
// error), and what check notes of its own looking (always a note). Its
// name and a line on what it means.
struct OtherRule {
  Severity severity;
  std::string_view name;
  std::string_view help;
};
std::span<const OtherRule> otherRules();

// -Wno-NAME, -Werror, -Werror=NAME.
struct WarningChoices {
  std::set<std::string, std::less<>> off;
  bool allAsErrors = false;
  std::set<std::string, std::less<>> asErrors;
};

// Read `file` ("-": standard input) with notes, and say what check finds:
// the warnings in file order, then what stopped the reading, if anything,
// with the notes that explain it.
FileDiagnostics diagnoseFile(const std::string& file, const WarningChoices& choices);

// The same for a reading of `file` that `read` makes, filling the notes it
// is given: for a caller that keeps the map it reads.
FileDiagnostics diagnoseReading(const std::string& file, const std::function<void(ReadNotes*)>& read,
                                const WarningChoices& choices);

// The same for a map's `bytes` in memory, `name` standing for it.
FileDiagnostics diagnoseBytes(std::string_view bytes, const std::string& name, const WarningChoices& choices);

// 0 when nothing was found (or notes only), 1 for warnings, 2 for any
// error.
int exitStatusOf(const std::vector<FileDiagnostics>& files);

}  // namespace pondmap::check

#endif  // PONDMAP_CHECK_DIAGNOSTICS_H_
