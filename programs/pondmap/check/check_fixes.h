// check --fix: repairs toward what a map file's author likely meant, each
// of which changes what ponddist reads (which is why fmt never makes them):
// a byte-order mark removed, line ends of a carriage return alone made line
// feeds, tabs, commas or semicolons between numbers made single spaces,
// empty fields dropped where the numbers left are just those the line needs,
// a count one off set to the lines that follow it where that alone makes the
// file read without an error, and a count that overshoots the end of the file
// or stops short of the vertex lines after it set to the lines there are.
//
// The same mends are what --diff shows, what SARIF's fixes carry and what the
// language server offers: one list of them, each with the finding it mends and
// the edit that makes it.
#ifndef PONDMAP_CHECK_FIXES_H_
#define PONDMAP_CHECK_FIXES_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/fix.h"

namespace pondmap::check {

// Mend `bytes`. Fixing a mended file again changes nothing.
FixedMap fixMap(std::string_view bytes);

// Where `fixed` has mends that would still leave a map ponddist stops on,
// the failure check --fix says instead of mending the file (`shown` as
// messages show it): "FILE: not mended: ...". Nothing otherwise.
std::optional<std::string> notMendedMessage(const FixedMap& fixed, std::string_view shown);

// Every edit of `fixed`, each once, in file order: applied together to the
// file as given, they make `fixed.bytes`.
std::vector<Edit> editsOf(const FixedMap& fixed);

// `bytes` with `edits` (as editsOf gives them) applied.
std::string withEdits(std::string_view bytes, const std::vector<Edit>& edits);

}  // namespace pondmap::check

#endif  // PONDMAP_CHECK_FIXES_H_
