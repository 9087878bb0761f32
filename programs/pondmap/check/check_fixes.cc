#include "check/check_fixes.h"

#include <algorithm>
#include <map>
#include <optional>

#include "check/mending.h"
#include "common/check_diagnostics.h"
#include "common/check_hints.h"
#include "common/map_lines.h"
#include "lib/fields.h"

namespace pondmap::check {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int kMostCountMends = 16;
constexpr int64_t kMostCount = 127;

bool isNumber(std::string_view token) { return parseInt8(token).status != IntStatus::kMalformed; }

// The tokens of `line` between any run of `separators`, joined by single
// spaces; nothing where one of them is no number.
std::optional<std::string> numbersSpaced(std::string_view line, std::string_view separators) {
  std::string spaced;
  for (size_t start = line.find_first_not_of(separators); start != std::string_view::npos;) {
    const size_t end = std::min(line.find_first_of(separators, start), line.size());
    const std::string_view token = line.substr(start, end - start);
    if (!isNumber(token)) return std::nullopt;
    if (!spaced.empty()) spaced += ' ';
    spaced += token;
    start = line.find_first_not_of(separators, end);
  }
  return spaced;
}

// A line whose numbers are parted by tabs, commas or semicolons (with or
// without spaces), with single spaces instead; nothing where the line has
// none of those or is not all numbers.
std::optional<std::string> spacedOut(std::string_view line) {
  const auto [body, ending] = bodyAndEnding(line);
  if (body.find_first_of("\t,;") == std::string_view::npos) return std::nullopt;
  const std::optional<std::string> spaced = numbersSpaced(body, " \t,;");
  if (!spaced || spaced->empty() || *spaced == body) return std::nullopt;
  return *spaced + std::string(ending);
}

// A line with empty fields (two spaces in a row, or one at either end)
// without them, where the numbers left are just the `needed` fields of its
// kind of line: then no number moves to another field than the author's.
// Where fewer are left, which field the space stood for is unknown.
std::optional<std::string> withoutEmptyFields(std::string_view line, size_t needed) {
  const auto [body, ending] = bodyAndEnding(line);
  const bool empties =
      body.find("  ") != std::string_view::npos || body.starts_with(' ') || body.ends_with(' ');
  if (!empties) return std::nullopt;
  const std::optional<std::string> spaced = numbersSpaced(body, " ");
  if (!spaced || spaced->empty() ||
      static_cast<size_t>(std::count(spaced->begin(), spaced->end(), ' ')) + 1 != needed)
    return std::nullopt;
  return *spaced + std::string(ending);
}

// The fields a line of `kind` holds.
size_t fieldsOf(LineRole::Kind kind) {
  switch (kind) {
    case LineRole::Kind::kPath:
      return 4;
    case LineRole::Kind::kVertex:
      return 2;
    case LineRole::Kind::kNone:
      return 0;
    default:
      return 1;  // a count
  }
}

void mendByteOrderMarkAndLineEnds(Mending& mending) {
  if (mending.text().starts_with(kByteOrderMark)) {
    std::vector<std::string> lines = editableLinesOf(mending.text());
    const std::map<int64_t, Rules> rules = rulesByLine(mending.text());
    mending.replaceLine(lines, 1, lines[0].substr(kByteOrderMark.size()), "byte-order mark removed",
                        rulesAt(rules, 1), 1);
  }
  if (mending.text().find('\n') == std::string::npos && mending.text().find('\r') != std::string::npos) {
    std::string text = mending.text();
    std::replace(text.begin(), text.end(), '\r', '\n');
    mending.replaceAll(std::move(text), "line ends of a carriage return alone made line feeds");
  }
}

// Separators that are not single spaces made so, line by line; then empty
// fields dropped where the line's kind, as the reader takes it, says how
// many numbers it needs.
void mendSeparators(Mending& mending) {
  std::map<int64_t, Rules> rules = rulesByLine(mending.text());
  std::vector<std::string> lines = editableLinesOf(mending.text());
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto line = static_cast<int64_t>(i + 1);
    if (std::optional<std::string> spaced = spacedOut(lines[i])) {
      mending.replaceLine(lines, line, std::move(*spaced),
                          "tabs, commas or semicolons between numbers made spaces", rulesAt(rules, line),
                          line);
    }
  }
  ReadNotes notes;
  (void)errorIn(mending.text(), notes);
  const std::vector<LineRole> roles = rolesOf(notes);
  rules = rulesByLine(mending.text());
  for (size_t i = 1; i < roles.size(); ++i) {
    const auto line = static_cast<int64_t>(i);
    if (std::optional<std::string> spaced = withoutEmptyFields(lines[i - 1], fieldsOf(roles[i].kind))) {
      mending.replaceLine(lines, line, std::move(*spaced), "empty fields between numbers dropped",
                          rulesAt(rules, line), line);
    }
  }
}

std::string countText(const std::string& line, int64_t count) {
  return std::to_string(count) + std::string(bodyAndEnding(line).second);
}

// Counts one off set to the lines that follow them, one at a time, each
// kept only where the error it mends is gone.
void mendCountsOneOff(Mending& mending) {
  for (int round = 0; round < kMostCountMends; ++round) {
    ReadNotes notes;
    const std::optional<Diagnostic> error = errorIn(mending.text(), notes);
    const std::optional<CountMend> mend = error ? countMendFor(*error, notes) : std::nullopt;
    if (!mend) return;
    std::vector<std::string> lines = editableLinesOf(mending.text());
    std::string& countLine = lines[static_cast<size_t>(mend->line - 1)];
    const std::string was(bodyAndEnding(countLine).first);
    std::vector<std::string> mended = lines;
    mended[static_cast<size_t>(mend->line - 1)] = countText(countLine, mend->count);
    ReadNotes after;
    const std::optional<Diagnostic> left = errorIn(joinedLines(mended), after);
    if (left && left->line == error->line && left->rule == error->rule) return;  // it mended nothing
    mending.replaceLine(
        lines, mend->line, countText(countLine, mend->count),
        "count " + was + " set to " + std::to_string(mend->count) + ", the lines that follow it",
        {error->rule}, error->line);
  }
}

bool isBlank(std::string_view line) { return line.find_first_not_of(" \r") == std::string_view::npos; }

bool isVertexLine(std::string_view line) {
  const std::string_view body = bodyAndEnding(line).first;
  const size_t space = body.find(' ');
  return space != std::string_view::npos && isNumber(body.substr(0, space)) &&
         isNumber(body.substr(space + 1));
}

// Where the unread text after a map is nothing but vertex lines that follow
// its last pond's directly: that pond's count line, and the count taking
// them in.
std::optional<CountMend> unreadVertices(const ReadNotes& notes, const std::vector<std::string>& lines,
                                        int64_t tailLine) {
  const std::vector<LineRole> roles = rolesOf(notes);
  const auto last = static_cast<int64_t>(notes.lines.size());
  if (last < 1 || tailLine != last + 1) return std::nullopt;
  const LineRole& role = roles[static_cast<size_t>(last)];
  int64_t countLine = 0;
  if (role.kind == LineRole::Kind::kVertex) countLine = role.countLine;
  if (role.kind == LineRole::Kind::kVertexCount) countLine = last;
  if (countLine == 0) return std::nullopt;
  auto at = static_cast<size_t>(last);
  while (at < lines.size() && isVertexLine(lines[at])) ++at;
  const int64_t count = (last - countLine) + static_cast<int64_t>(at) - last;
  if (at == static_cast<size_t>(last) || count > kMostCount ||
      !std::all_of(lines.begin() + static_cast<ptrdiff_t>(at), lines.end(), isBlank)) {
    return std::nullopt;
  }
  return CountMend{countLine, count};
}

// A count line's mend, before it is kept.
struct CountChange {
  int64_t line;
  int64_t count;
  std::string what;
  std::string rule;
  int64_t findingLine;
};

// Counts that overshoot the end of the file set to the lines there are, and
// the last pond's vertex count raised to take in the vertex lines after it.
std::vector<CountChange> countsToTheLines(const ReadNotes& notes, const std::vector<std::string>& lines) {
  std::vector<CountChange> changes;
  const auto wasAt = [&lines](int64_t line) {
    return std::string(bodyAndEnding(lines[static_cast<size_t>(line - 1)]).first);
  };
  for (const ReadNote& note : notes.list) {
    if (note.kind == NoteKind::kMissingLines) {
      changes.push_back({note.line, note.amount,
                         "count " + wasAt(note.line) + " set to " + std::to_string(note.amount) +
                             ", the lines there are before the end of the file",
                         "missing-lines", note.line});
    }
    const std::optional<CountMend> mend =
        note.kind == NoteKind::kUnreadText ? unreadVertices(notes, lines, note.line) : std::nullopt;
    if (mend) {
      changes.push_back({mend->line, mend->count,
                         "count " + wasAt(mend->line) + " raised to " + std::to_string(mend->count) +
                             ", taking in the vertex lines after it",
                         "unread-text", note.line});
    }
  }
  std::sort(changes.begin(), changes.end(),
            [](const CountChange& a, const CountChange& b) { return a.line < b.line; });
  return changes;
}

// The mends above, kept only where the file then reads cleanly without
// either finding.
void mendCountsToTheLines(Mending& mending) {
  ReadNotes notes;
  if (errorIn(mending.text(), notes)) return;
  std::vector<std::string> lines = editableLinesOf(mending.text());
  const std::vector<CountChange> changes = countsToTheLines(notes, lines);
  if (changes.empty()) return;
  std::vector<std::string> tried = lines;
  for (const CountChange& change : changes) {
    std::string& line = tried[static_cast<size_t>(change.line - 1)];
    line = countText(line, change.count);
  }
  ReadNotes after;
  if (errorIn(joinedLines(tried), after)) return;
  const bool mended = std::none_of(after.list.begin(), after.list.end(), [](const ReadNote& note) {
    return note.kind == NoteKind::kMissingLines || note.kind == NoteKind::kUnreadText;
  });
  if (!mended) return;
  for (const CountChange& change : changes) {
    mending.replaceLine(lines, change.line, tried[static_cast<size_t>(change.line - 1)], change.what,
                        {change.rule}, change.findingLine);
  }
}

}  // namespace

FixedMap fixMap(std::string_view bytes) {
  Mending mending(bytes);
  mendByteOrderMarkAndLineEnds(mending);
  mendSeparators(mending);
  mendCountsOneOff(mending);
  mendCountsToTheLines(mending);
  return std::move(mending).finished();
}

std::vector<Edit> editsOf(const FixedMap& fixed) {
  std::vector<Edit> edits;
  for (const Fix& fix : fixed.fixes) {
    if (fix.edit.line == 0) return {fix.edit};  // the whole file, which holds every other mend
    edits.push_back(fix.edit);
  }
  std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.offset < b.offset; });
  edits.erase(std::unique(edits.begin(), edits.end()), edits.end());
  return edits;
}

std::string withEdits(std::string_view bytes, const std::vector<Edit>& edits) {
  std::string text(bytes);
  for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit)
    text.replace(edit->offset, edit->length, edit->text);
  return text;
}

std::optional<std::string> notMendedMessage(const FixedMap& fixed, std::string_view shown) {
  if (fixed.fixes.empty() || fixed.readsCleanly) return std::nullopt;
  std::string message(shown);
  message.append(": not mended: it would still stop ponddist");
  return message;
}

}  // namespace pondmap::check
