#include "check/check_fixes.h"

#include <optional>

#include "check/check_diagnostics.h"
#include "check/check_hints.h"
#include "common/map_inputs.h"
#include "lib/fatal.h"
#include "lib/fields.h"

namespace pondmap::check {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int kMostCountMends = 16;

// The lines of `text`, each without its line feed.
std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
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

// A line whose numbers are parted by tabs, commas or semicolons (with or
// without spaces), with single spaces instead; nothing where the line has
// none of those or is not all numbers.
std::optional<std::string> spacedOut(std::string_view line) {
  const bool carriageReturn = line.ends_with('\r');
  if (carriageReturn) line.remove_suffix(1);
  if (line.find_first_of("\t,;") == std::string_view::npos) return std::nullopt;
  std::string spaced;
  for (size_t start = line.find_first_not_of(" \t,;"); start != std::string_view::npos;) {
    const size_t end = std::min(line.find_first_of(" \t,;", start), line.size());
    const std::string_view token = line.substr(start, end - start);
    if (parseInt8(token).status == IntStatus::kMalformed) return std::nullopt;
    if (!spaced.empty()) spaced += ' ';
    spaced += token;
    start = line.find_first_not_of(" \t,;", end);
  }
  if (spaced.empty() || spaced == line) return std::nullopt;
  return carriageReturn ? spaced + "\r" : spaced;
}

// The error ponddist stops on in `text`, with the notes of its reading.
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

// Counts one off set to the lines that follow them, one at a time, each
// kept only where the error it mends is gone.
void mendCounts(FixedMap& fixed) {
  for (int round = 0; round < kMostCountMends; ++round) {
    ReadNotes notes;
    const std::optional<Diagnostic> error = errorIn(fixed.bytes, notes);
    const std::optional<CountMend> mend = error ? countMendFor(*error, notes) : std::nullopt;
    if (!mend) return;
    std::vector<std::string> lines = linesOf(fixed.bytes);
    std::string& countLine = lines[static_cast<size_t>(mend->line - 1)];
    const std::string was = countLine.ends_with('\r') ? countLine.substr(0, countLine.size() - 1) : countLine;
    countLine = std::to_string(mend->count) + (countLine.ends_with('\r') ? "\r" : "");
    const std::string mended = joinedLines(lines);
    ReadNotes after;
    const std::optional<Diagnostic> left = errorIn(mended, after);
    if (left && left->line == error->line && left->rule == error->rule) return;  // it mended nothing
    fixed.bytes = mended;
    fixed.fixes.push_back({mend->line, "count " + was + " set to " + std::to_string(mend->count) +
                                           ", the lines that follow it"});
  }
}

}  // namespace

FixedMap fixMap(std::string_view bytes) {
  FixedMap fixed{std::string(bytes), {}, false};
  if (fixed.bytes.starts_with(kByteOrderMark)) {
    fixed.bytes.erase(0, kByteOrderMark.size());
    fixed.fixes.push_back({1, "byte-order mark removed"});
  }
  if (fixed.bytes.find('\n') == std::string::npos && fixed.bytes.find('\r') != std::string::npos) {
    for (char& ch : fixed.bytes) ch = ch == '\r' ? '\n' : ch;
    fixed.fixes.push_back({1, "line ends of a carriage return alone made line feeds"});
  }
  std::vector<std::string> lines = linesOf(fixed.bytes);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (const std::optional<std::string> spaced = spacedOut(lines[i])) {
      lines[i] = *spaced;
      fixed.fixes.push_back(
          {static_cast<int64_t>(i + 1), "tabs, commas or semicolons between numbers made spaces"});
    }
  }
  fixed.bytes = joinedLines(lines);
  mendCounts(fixed);
  ReadNotes notes;
  fixed.readsCleanly = !errorIn(fixed.bytes, notes);
  return fixed;
}

}  // namespace pondmap::check
