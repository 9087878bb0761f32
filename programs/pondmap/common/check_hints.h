// Hints: notes on the likely cause of a finding, where the line at fault
// says it plainly: a count one off, commas or semicolons between numbers, a
// byte-order mark, line ends of a carriage return alone, a number with a
// decimal point.
#ifndef PONDMAP_CHECK_HINTS_H_
#define PONDMAP_CHECK_HINTS_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "common/diagnostic.h"
#include "lib/read_notes.h"

namespace pondmap::check {

// The hints on `finding` (none where no cause is likely), each a note on it,
// placed where the cause is: the count line for a count one off.
std::vector<Diagnostic> hintsFor(const Diagnostic& finding, const ReadNotes& notes);

// Where `finding` (an error) is a count one off, the count's line and the
// number of lines that follow it there: what --fix sets the count to.
struct CountMend {
  int64_t line;
  int64_t count;
};
std::optional<CountMend> countMendFor(const Diagnostic& finding, const ReadNotes& notes);

}  // namespace pondmap::check

#endif  // PONDMAP_CHECK_HINTS_H_
