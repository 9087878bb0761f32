// What each of check's rules means, at length: why ponddist reads a line so,
// an example and its mend, and whether check --fix makes it. The one text of each, which check --explain
// prints, SARIF's rules carry as their full description, and the manual
// page holds.
#ifndef PONDMAP_CHECK_RULES_H_
#define PONDMAP_CHECK_RULES_H_

#include <optional>
#include <string>
#include <string_view>

namespace pondmap::check {

struct RuleExplanation {
  std::string_view name;
  std::string_view why;      // why ponddist reads the line so, and what it gives
  std::string_view example;  // lines of a map that the rule finds
  std::string_view fix;      // the same lines, mended; empty where there is nothing to show
  // Why check --fix leaves it to the author; empty where --fix makes `fix`
  // of `example` (and so do --diff, SARIF's fixes and the editor's actions).
  std::string_view byHand = {};
};

// The explanation of the rule `name` (a warning's, an error's or the note's),
// or nothing for a name no rule has.
std::optional<RuleExplanation> explanationOf(std::string_view name);

// All of a rule's text: its line of help, why, the example and the mend
// (by --fix, or by hand and why), as check --explain prints it. Empty for a name no rule has.
std::string explainedText(std::string_view name);

}  // namespace pondmap::check

#endif  // PONDMAP_CHECK_RULES_H_
