/*
 * Holds the long explanation of each rule in one constant table and builds from it the text shown
 * for a rule. A lookup by name scans the table and hands back a copy of the entry, or nothing. The
 * full text starts from that lookup, puts in front the one-line help kept with the warnings and
 * the other rules, and then adds the reason, the example and the mend. Whether an entry has a
 * by-hand reason decides how its mend is presented. A rule's name therefore has to be spelt the
 * same here and in the lists that hold its help. Nothing here changes after start, so calls depend
 * on no order.
 */
#include "check/check_rules.h"

#include <algorithm>
#include <iterator>

#include "common/check_diagnostics.h"
#include "common/text_split.h"
#include "lib/numbertext.h"

namespace pondmap::check {

namespace {

// Shared by the rules whose cause no edit of the map removes, such as cannot-open and
// out-of-memory. It must not be empty, since a by-hand text that is empty makes explainedText
// promise a mend by check --fix.
constexpr std::string_view kNothingToMend = "there is nothing in the file to mend.";

// Each entry gives name, why, example, fix and byHand, in that order. Leaving out the fifth value
// is a statement in itself: it says that check --fix turns the example into the fix, as for
// empty-field. With a fifth value the fix, if there is one, is shown as made by hand, as for
// extra-fields. Names should stay unique, because the search stops at the first match.
constexpr RuleExplanation kExplanations[] = {
    {"empty-field",
     "ponddist cuts a path or vertex line at every single space, so two spaces in a row leave an empty field "
     "between them (and a space at either end one there). An empty field is no integer and reads as 0, and "
     "every field after it moves one place on: the path below is read from (0, 0) to (0, 10). check --fix "
     "drops the empty fields where the numbers left are just those the line needs; where fewer are left, "
     "which field was meant empty is unknown, and the line is left as it is.",
     "1\n0  0 10 0\n0\n", "1\n0 0 10 0\n0\n"},
    {"tab-in-field",
     "Only a space separates fields. A tab is part of the field it stands in, which is then no integer and "
     "reads as 0; a line whose only separators are tabs is one field, too few for a path or a vertex.",
     "1\n0 0\t10 0\n0\n", "1\n0 0 10 0\n0\n"},
    {"not-an-integer",
     "A coordinate is a whole number of the grid, in plain digits with an optional sign. A decimal point, a "
     "letter or any other byte makes the field no integer, and it reads as 0. check --fix makes commas or "
     "semicolons between the numbers of a line single spaces, as below; a decimal point or a word it leaves, "
     "since only the author knows the whole number meant.",
     "1\n0, 0, 10, 0\n0\n", "1\n0 0 10 0\n0\n"},
    {"out-of-range",
     "Coordinates lie in -128..127. A larger one reads as 127 and a smaller one as -128, so the point is not "
     "where the file says.",
     "1\n0 0 300 0\n0\n", "",
     "where the point belongs (the map moved, or drawn at a smaller scale) only the author can say."},
    {"extra-fields",
     "A path line holds four fields and a vertex line two; any after them are never read. Often a sign of "
     "two lines run together, or of a count that is off.",
     "1\n0 0 10 0 5\n0\n", "1\n0 0 10 0\n0\n",
     "the fields may belong to a line of their own; dropping them would lose them."},
    {"missing-lines",
     "The file ends before a section has as many lines as its count says. The missing paths read as (0, 0) "
     "to (0, 0), the missing vertices as (0, 0), which take part in the distances, and the missing ponds as "
     "empty. check --fix sets such a count to the lines there are; where the lines were lost, put them back "
     "instead.",
     "0\n1\n3\n1 2\n", "0\n1\n1\n1 2\n"},
    {"unread-text",
     "Reading ends with the last vertex the counts announce; what follows is never read, so a count that is "
     "too small drops lines that look like part of the map. Where what follows is vertex lines right after "
     "the last pond's, check --fix raises that pond's count to take them in; other text it leaves.",
     "0\n1\n1\n1 2\n3 4\n", "0\n1\n2\n1 2\n3 4\n"},
    {"zero-length-path",
     "A path whose start is its end has no direction, so no line runs through it. ponddist's law of cosines "
     "then divides zero by zero: a vertex away from the point measures NaN, and once a NaN is measured the "
     "result of the whole run is NaN.",
     "1\n5 5 5 5\n1\n1\n0 0\n", "1\n5 5 6 5\n1\n1\n0 0\n",
     "only the author knows where the path was meant to go."},
    {"no-pair",
     "A distance is measured for each path and each vertex of the same map; a map without a path, or without "
     "a vertex, measures nothing, and ponddist's result is then the largest double, printed in 309 digits.",
     "0\n1\n1\n1 2\n", "1\n0 0 10 0\n1\n1\n1 2\n",
     "the path or pond that is missing only the author can add."},
    {"cannot-open",
     "ponddist opens each map file by the path given; one that cannot be opened stops the run.", "", "",
     kNothingToMend},
    {"cannot-read",
     "A read that fails part way, or a folder given as a map that cannot be listed, stops the run: what was "
     "read is not a map.",
     "", "", kNothingToMend},
    {"bad-count",
     "A count fills its whole line and is a whole number. Anything else (a space before or after it, a word, "
     "a byte-order mark, or no line at all because the file ends) stops the run; often the count before it "
     "is off, so that a path or vertex line is read as a count. check --fix sets a count one too low to the "
     "lines that follow it, as below, drops spaces around a count and a byte-order mark, and makes line ends "
     "of a carriage return alone line feeds.",
     "1\n0 0 10 0\n0 0 0 10\n1\n1\n1 2\n", "2\n0 0 10 0\n0 0 0 10\n1\n1\n1 2\n"},
    {"count-out-of-range", "A count lies in 0..127; a larger one stops the run.", "200\n", "",
     "a map of more than 127 paths, ponds or vertices has to be split by its author."},
    {"negative-count", "A count below 0 makes no section, and stops the run.", "-1\n", "",
     "what the count was meant to be only the author knows."},
    {"too-few-fields",
     "A path line needs its four numbers and a vertex line its two; one with fewer stops the run. Often the "
     "count before it is one too high, so that the next count is read as a path or a vertex. check --fix "
     "sets such a count to the lines that follow it, as below, and makes commas or semicolons between "
     "numbers "
     "single spaces.",
     "2\n0 0 10 0\n1\n1\n1 2\n", "1\n0 0 10 0\n1\n1\n1 2\n"},
    {"line-too-long", "The reader holds a line of up to 65535 bytes; a longer one stops the run.", "", "",
     "what such a line was meant to hold only the author knows."},
    {"out-of-memory", "The maps read so far fill the memory there is; the run stops.", "", "",
     kNothingToMend},
    {"reading-stopped", "ponddist stops on the file.", "", "", kNothingToMend},
    {"stopped-looking",
     "check looks past the last vertex for text that is never read as far as 1 MiB; past that it does not "
     "look, so an enormous tail (or an endless input) is not read to its end.",
     "", "", kNothingToMend},
};

// Finds a rule's one-line help by exact name, first among the warnings and then among the other
// rules. A name in neither list gives an empty view, so explainedText would then open with blank
// lines instead of a help line.
std::string_view helpOf(std::string_view name) {
  for (const WarningKind& warning : warningKinds()) {
    if (warning.name == name) return warning.help;
  }
  for (const OtherRule& rule : otherRules()) {
    if (rule.name == name) return rule.help;
  }
  return {};
}

// `text`'s lines, each indented by four spaces.
std::string indented(std::string_view text) {
  std::string out;
  std::vector<std::string_view> lines = linesOf(text);
  // Text ending in a line feed yields an empty last piece: "0\n1\n" splits into "0", "1" and "".
  // Kept, that piece would print as a stray line of four spaces.
  if (lines.back().empty()) lines.pop_back();  // after the last line's line feed, or of no text
  for (const std::string_view line : lines) out.append("    ").append(line).append("\n");
  return out;
}

}  // namespace

// The match is exact and case-sensitive. The entry returned is a copy whose views point at string
// literals, so it stays valid for the whole run, and `name` need only live through the call.
std::optional<RuleExplanation> explanationOf(std::string_view name) {
  const auto* found = std::find_if(std::begin(kExplanations), std::end(kExplanations),
                                   [name](const RuleExplanation& rule) { return rule.name == name; });
  if (found == std::end(kExplanations)) return std::nullopt;
  return *found;
}

std::string explainedText(std::string_view name) {
  const std::optional<RuleExplanation> rule = explanationOf(name);
  // An empty result can only mean an unknown name, since the text of a rule that is found holds at
  // least its line feeds.
  if (!rule) return "";
  std::string text(helpOf(name));
  text += "\n\n";
  text += rule->why;
  text += '\n';
  if (!rule->example.empty()) text += "\nFor example:\n" + indented(rule->example);
  // This branch prints the fix without testing that it is there, so an entry with neither byHand
  // nor fix would end in a heading with nothing under it.
  if (rule->byHand.empty()) {
    text += "\ncheck --fix mends it so:\n" + indented(rule->fix);
    return text;
  }
  // A fix may be missing here: out-of-range shows an example but no mend, and cannot-open shows
  // neither, going straight from the reason to the closing line.
  if (!rule->fix.empty()) text += "\nMended by hand:\n" + indented(rule->fix);
  // The by-hand text completes this sentence after the colon, which is why the entries start it in
  // lower case and end it with a full stop.
  text += joined({"\ncheck --fix leaves it: ", rule->byHand, "\n"});
  return text;
}

}  // namespace pondmap::check
