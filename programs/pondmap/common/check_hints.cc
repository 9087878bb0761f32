/*
 * Guesses the likely cause of a finding from the text of its line and from the role that line has
 * in the map. hintsFor words the guesses as notes, while countMendFor gives the corrected count
 * for the same two count mistakes that addCountHint describes. Those two test the same conditions
 * separately, so a change to one has to be made in the other, or a hint and its mend will
 * disagree. Nothing is kept between calls.
 */
#include "common/check_hints.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "common/map_lines.h"
#include "lib/fields.h"
#include "lib/numbertext.h"

namespace pondmap::check {

namespace {

// The note spans its whole line, the end column being one past the last byte: "4 5" gives columns
// 1 to 4. A line the notes do not hold gets an empty source and the range 1 to 1.
Diagnostic note(std::string message, int64_t line, const ReadNotes& notes) {
  const bool known = line >= 1 && static_cast<size_t>(line) <= notes.lines.size();
  const std::string source = known ? notes.lines[static_cast<size_t>(line - 1)] : "";
  return {Severity::kNote, "",    "",  std::move(message), line, 1, static_cast<int64_t>(source.size()) + 1,
          source,          known, true};
}

// Any status but kMalformed passes, so a number reported as beyond the range, not as malformed,
// still counts as a field.
bool isInteger(std::string_view field) { return parseInt8(field).status != IntStatus::kMalformed; }

// Whether every space-separated field of `text` is an integer, and how many.
size_t integerFields(std::string_view text) {
  size_t amount = 0;
  // With <=, the empty field after a trailing space is looked at too, and an empty text is one
  // empty field. "1 2 3 4" ends its fields at 1, 3, 5 and 7; start then becomes 8, past the size
  // of 7, and the result is 4.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find(' ', start), text.size());
    // 0 can only mean a field that is no integer, as at least one field is looked at.
    if (!isInteger(text.substr(start, end - start))) return 0;
    ++amount;
    start = end + 1;
  }
  return amount;
}

// A count one off: the line at fault is what the count before it would make
// the next section's count, or one more line of its own section.
void addCountHint(const Diagnostic& finding, const ReadNotes& notes, std::vector<Diagnostic>& hints) {
  // For a path or vertex line, countLine is its own section's count; for a count line, it is the
  // count of the section before.
  const LineRole role = roleOf(notes, finding.line);
  const size_t fields = integerFields(finding.source);
  const bool pathOrVertex = role.kind == LineRole::Kind::kPath || role.kind == LineRole::Kind::kVertex;
  const std::string what =
      role.kind == LineRole::Kind::kPath || role.kind == LineRole::Kind::kPondCount ? "path" : "vertex";
  const std::string plural = what == "path" ? "paths" : "vertices";
  const std::string line = std::to_string(finding.line);
  if (finding.rule == "too-few-fields" && pathOrVertex && fields == 1) {
    const int64_t before = finding.line - role.countLine - 1;
    hints.push_back(
        note(joined({"the ", what, " count says ", std::to_string(role.count), "; ", std::to_string(before),
                     " ", what, before == 1 ? " line follows" : " lines follow", " before line ", line,
                     ", which looks like the next count: the count may be one too high"}),
             role.countLine, notes));
  }
  const bool countLine = role.kind == LineRole::Kind::kPondCount || role.kind == LineRole::Kind::kVertexCount;
  // A countLine of 0 means no earlier count to blame. The line must have the full shape of the
  // section before: four integers for a path, two for a vertex.
  if (finding.rule == "bad-count" && countLine && role.countLine > 0 &&
      fields == (what == "path" ? 4u : 2u)) {
    hints.push_back(note(joined({"the ", what, " count says ", std::to_string(role.count), ", but line ",
                                 line, " looks like one more ", what, " line: the count may be one too low"}),
                         role.countLine, notes));
  }
}

// `separators` is a set of characters, not a sequence. "1,2", "1,-2" and "1, 2" match, ",5" does
// not. The bounds keep both neighbours inside the text, and writing i + 1 < size avoids the wrap
// that size - 1 would have on an empty text.
bool hasBetweenDigits(std::string_view text, std::string_view separators) {
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    const auto digit = [&text](size_t at) { return std::isdigit(static_cast<unsigned char>(text[at])) != 0; };
    if (separators.find(text[i]) != std::string_view::npos && digit(i - 1) &&
        (digit(i + 1) || text[i + 1] == '-' || text[i + 1] == ' ')) {
      return true;
    }
  }
  return false;
}

void addTextHints(const Diagnostic& finding, const ReadNotes& notes, std::vector<Diagnostic>& hints) {
  const std::string_view source = finding.source;
  const bool aboutFields =
      finding.rule == "not-an-integer" || finding.rule == "too-few-fields" || finding.rule == "bad-count";
  if (finding.line == 1 && source.starts_with("\xEF\xBB\xBF")) {
    hints.push_back(
        note("the file begins with a byte-order mark (U+FEFF), read as part of the path count; save it "
             "without one",
             1, notes));
  }
  // A carriage return as the last byte is left alone, as lines ending in CR LF have one there;
  // only one with text after it counts.
  if (const size_t ending = source.find('\r');
      ending != std::string_view::npos && ending + 1 < source.size()) {
    hints.push_back(
        note("lines here end in a carriage return alone; ponddist ends a line only at a line feed, so "
             "they read as one line",
             finding.line, notes));
  }
  // Separators are tried first, so "1.5,2" gets the hint on commas and not the one on decimal
  // points.
  if (aboutFields && hasBetweenDigits(source, ",;")) {
    hints.push_back(note("commas or semicolons separate nothing here: fields are separated by single spaces",
                         finding.line, notes));
  } else if (aboutFields && hasBetweenDigits(source, ".")) {
    hints.push_back(
        note("a number here has a decimal point; coordinates and counts are whole numbers of the grid",
             finding.line, notes));
  }
}

}  // namespace

std::optional<CountMend> countMendFor(const Diagnostic& finding, const ReadNotes& notes) {
  const LineRole role = roleOf(notes, finding.line);
  const size_t fields = integerFields(finding.source);
  const bool pathOrVertex = role.kind == LineRole::Kind::kPath || role.kind == LineRole::Kind::kVertex;
  if (finding.rule == "too-few-fields" && pathOrVertex && fields == 1) {
    return CountMend{role.countLine, finding.line - role.countLine - 1};
  }
  const bool countLine = role.kind == LineRole::Kind::kPondCount || role.kind == LineRole::Kind::kVertexCount;
  const size_t lineFields = role.kind == LineRole::Kind::kPondCount ? 4 : 2;
  if (finding.rule == "bad-count" && countLine && role.countLine > 0 && fields == lineFields) {
    // The line at fault joins the section before: a path count of 2, followed by a third line of
    // four integers, becomes 3.
    return CountMend{role.countLine, role.count + 1};
  }
  return std::nullopt;
}

std::vector<Diagnostic> hintsFor(const Diagnostic& finding, const ReadNotes& notes) {
  std::vector<Diagnostic> hints;
  // A finding that is about no line has no text or role to judge by.
  if (finding.line <= 0) return hints;
  addCountHint(finding, notes, hints);
  addTextHints(finding, notes, hints);
  return hints;
}

}  // namespace pondmap::check
