// pondmap check's text, in the form compilers write and editors jump to:
// "FILE:LINE:COLUMN: warning: MESSAGE [-WNAME]", then the line itself with
// a caret under what the message is about, as clang shows it.
#ifndef PONDMAP_CHECK_TEXT_H_
#define PONDMAP_CHECK_TEXT_H_

#include <string>

#include "common/check_diagnostics.h"

namespace pondmap::check {

struct CheckTextStyle {
  bool source = true;   // the line and its caret under each diagnostic
  bool colour = false;  // bold places, magenta warnings, red errors, green carets
};

void appendCheckText(std::string& out, const FileDiagnostics& file, const CheckTextStyle& style);

// The line `source` as the text shows it (control characters and what is
// not valid UTF-8 escaped, as messages quote a field), and under it the
// caret line for bytes [column, endColumn): a "^" and a "~" for every
// further column, placed by the columns a terminal shows (a wide character
// takes two, a combining one none), not by bytes.
struct SourceDisplay {
  std::string line;
  std::string caret;
};
SourceDisplay displayOf(std::string_view source, int64_t column, int64_t endColumn);

}  // namespace pondmap::check

#endif  // PONDMAP_CHECK_TEXT_H_
