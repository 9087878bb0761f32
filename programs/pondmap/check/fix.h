// What a mend of check --fix is: the finding it mends and the edit that
// makes it, as --fix says it, --diff shows it, SARIF's fixes and the
// language server's actions carry it.
#ifndef PONDMAP_CHECK_FIX_H_
#define PONDMAP_CHECK_FIX_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pondmap::check {

// A part of the file as given replaced: one line's text (its line end left
// alone), or the whole file where the line ends themselves change.
struct Edit {
  int64_t line;          // from 1; 0 for the whole file
  size_t offset;         // where the bytes replaced begin, in the file as given
  size_t length;         // how many
  std::string replaced;  // those bytes
  std::string text;      // what stands there instead
  friend bool operator==(const Edit&, const Edit&) = default;
};

struct Fix {
  int64_t line;  // the line changed, from 1, in the file as given
  std::string what;
  std::vector<std::string> rules;  // of the findings it mends, errors first; none where check reports none
  int64_t findingLine;             // the line those findings are reported at
  Edit edit;                       // what makes it, in the file as given
};

struct FixedMap {
  std::string bytes;       // the file mended (the same bytes where there is nothing to mend)
  std::vector<Fix> fixes;  // what was mended, in order
  bool readsCleanly;       // ponddist reads the mended file without stopping
};

}  // namespace pondmap::check

#endif  // PONDMAP_CHECK_FIX_H_
