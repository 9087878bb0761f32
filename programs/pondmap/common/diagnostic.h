// A finding of pondmap check, as compilers give them: a severity, the rule
// it falls under, the message, the place and the line it is on, whatever it
// is then written as (text, JSON, SARIF, GitHub's annotations).
#ifndef PONDMAP_DIAGNOSTIC_H_
#define PONDMAP_DIAGNOSTIC_H_

#include <cstdint>
#include <string>
#include <vector>

namespace pondmap::check {

enum class Severity { kError, kWarning, kNote };

struct Diagnostic {
  Severity severity;
  std::string name;  // the warning's name, also where -Werror made it an error; empty for the others
  std::string rule;  // the rule it falls under: the warning's name, or an error's or note's own
  std::string message;
  int64_t line;           // from 1; 0 where the message is about no line (a file that cannot be opened)
  int64_t column;         // byte position from 1
  int64_t endColumn;      // byte position after the end; the column itself for a point
  std::string source;     // the line as read (at most kKeptLineBytes of it)
  bool hasSource;         // false where the file has no such line, or it was never read
  bool explains = false;  // a note on the diagnostic before it (why the reading stopped)
};

struct FileDiagnostics {
  std::string name;   // the file's name as given, "<stdin>" for standard input
  std::string shown;  // as messages show it on a terminal
  std::vector<Diagnostic> diagnostics;
};

}  // namespace pondmap::check

#endif  // PONDMAP_DIAGNOSTIC_H_
