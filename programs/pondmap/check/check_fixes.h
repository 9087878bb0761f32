// check --fix: repairs toward what a map file's author likely meant, each
// of which changes what ponddist reads (which is why fmt never makes them):
// a byte-order mark removed, line ends of a carriage return alone made line
// feeds, tabs, commas or semicolons between numbers made single spaces, and
// a count one off set to the lines that follow it, where that alone makes
// the file read without an error.
#ifndef PONDMAP_CHECK_FIXES_H_
#define PONDMAP_CHECK_FIXES_H_

#include <string>
#include <string_view>
#include <vector>

namespace pondmap::check {

struct Fix {
  int64_t line;  // from 1, in the file as given
  std::string what;
};

struct FixedMap {
  std::string bytes;       // the file mended (the same bytes where there is nothing to mend)
  std::vector<Fix> fixes;  // what was mended, in order
  bool readsCleanly;       // ponddist reads the mended file without stopping
};

// Mend `bytes`. Fixing a mended file again changes nothing.
FixedMap fixMap(std::string_view bytes);

}  // namespace pondmap::check

#endif  // PONDMAP_CHECK_FIXES_H_
