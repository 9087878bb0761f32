/*
 * Mends are made on a copy of the text while the original stays as it was, and each is recorded as
 * a fix with the rules it was made for. A line mend overwrites one line and rejoins the text; a
 * whole-text mend swaps everything and sets a flag. At the end the original and the mended text
 * are split again and compared at the same index to build the edits, so a line mend must not add
 * or remove lines. The mended text is then diagnosed afresh to strike the rules still reported.
 */
#include "check/mending.h"

#include <algorithm>

#include "common/check_diagnostics.h"
#include "common/map_inputs.h"
#include "common/text_split.h"
#include "lib/fatal.h"

namespace pondmap::check {

std::vector<std::string> editableLinesOf(std::string_view text) {
  std::vector<std::string> lines;
  for (const std::string_view line : linesOf(text)) lines.emplace_back(line);
  return lines;
}

std::string joinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

std::pair<std::string_view, std::string_view> bodyAndEnding(std::string_view line) {
  if (!line.ends_with('\r')) return {line, ""};
  return {line.substr(0, line.size() - 1), "\r"};
}

// A plain read settles the good case; only when it stops is the text diagnosed, and the first
// error that does not explain another finding is returned.
std::optional<Diagnostic> errorIn(const std::string& text, ReadNotes& notes) {
  try {
    (void)readMapBytes(text, "<fix>", &notes);
    return std::nullopt;
  } catch (const FatalStopError&) {
  }
  for (const Diagnostic& found : diagnoseBytes(text, "<fix>", {}).diagnostics) {
    if (found.severity == Severity::kError && !found.explains) return found;
  }
  return std::nullopt;
}

std::map<int64_t, Rules> rulesByLine(const std::string& text) {
  std::map<int64_t, Rules> rules;
  const std::vector<Diagnostic> diagnostics = diagnoseBytes(text, "<fix>", {}).diagnostics;
  // Two passes over the same findings put a line's errors ahead of its warnings, whatever order
  // they were reported in.
  for (const Severity severity : {Severity::kError, Severity::kWarning}) {
    for (const Diagnostic& found : diagnostics) {
      Rules& onLine = rules[found.line];
      if (found.severity == severity && std::find(onLine.begin(), onLine.end(), found.rule) == onLine.end())
        onLine.push_back(found.rule);
    }
  }
  return rules;
}

Rules rulesAt(const std::map<int64_t, Rules>& rules, int64_t line) {
  const auto found = rules.find(line);
  return found == rules.end() ? Rules{} : found->second;
}

void Mending::replaceAll(std::string text, std::string what) {
  // Diagnosed before the bytes are swapped, since the fix records what was found in the old text.
  const std::map<int64_t, Rules> rules = rulesByLine(fixed_.bytes);
  fixed_.bytes = std::move(text);
  fixed_.fixes.push_back({1, std::move(what), rulesAt(rules, 1), 1, {}});
  lineEndsChanged_ = true;
}

void Mending::replaceLine(std::vector<std::string>& lines, int64_t line, std::string text, std::string what,
                          Rules rules, int64_t findingLine) {
  lines[static_cast<size_t>(line - 1)] = std::move(text);
  fixed_.bytes = joinedLines(lines);
  fixed_.fixes.push_back({line, std::move(what), std::move(rules), findingLine, {}});
}

FixedMap Mending::finished() && {
  const std::vector<std::string> before = editableLinesOf(original_), after = editableLinesOf(fixed_.bytes);
  std::vector<size_t> starts{0};
  // The 1 is the newline: lines "ab" and "c" start at 0 and 3.
  for (const std::string& line : before) starts.push_back(starts.back() + line.size() + 1);
  for (Fix& fix : fixed_.fixes) {
    // Offsets by line no longer serve here, so every fix carries the same edit, the whole file.
    if (lineEndsChanged_) {
      fix.edit = {0, 0, original_.size(), std::string(original_), fixed_.bytes};
      continue;
    }
    const auto at = static_cast<size_t>(fix.line - 1);
    const auto [was, wasEnding] = bodyAndEnding(before[at]);
    const auto [now, nowEnding] = bodyAndEnding(after[at]);
    // The carriage return that ends both is no part of the edit.
    const bool keptEnding = !wasEnding.empty() && !nowEnding.empty();
    // "ab\r" made "cd\r" replaces two bytes; "ab\r" made "cd" replaces all three, as the ending
    // goes too.
    const std::string_view replaced = keptEnding ? was : std::string_view(before[at]);
    fix.edit = {fix.line, starts[at], replaced.size(), std::string(replaced),
                std::string(keptEnding ? now : std::string_view(after[at]))};
  }
  // A mend mends the findings of its line that are gone once every mend
  // is made, not those still there.
  const std::map<int64_t, Rules> left = rulesByLine(fixed_.bytes);
  for (Fix& fix : fixed_.fixes) {
    // Looked up by the finding's line, which is passed separately from the line edited.
    const Rules still = rulesAt(left, fix.findingLine);
    std::erase_if(fix.rules, [&still](const std::string& rule) {
      return std::find(still.begin(), still.end(), rule) != still.end();
    });
  }
  ReadNotes notes;
  fixed_.readsCleanly = !errorIn(fixed_.bytes, notes);
  return std::move(fixed_);
}

}  // namespace pondmap::check
