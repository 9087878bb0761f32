// The mends of check --fix as they are made, one line at a time: the text
// mended so far, what each mend did and the findings it was made for, and at
// the end each mend's edit of the file as given.
#ifndef PONDMAP_CHECK_MENDING_H_
#define PONDMAP_CHECK_MENDING_H_

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/fix.h"
#include "common/diagnostic.h"
#include "lib/read_notes.h"

namespace pondmap::check {

// The lines of `text` (common/text_split.h's) as strings to edit, and the
// text they make.
std::vector<std::string> editableLinesOf(std::string_view text);
std::string joinedLines(const std::vector<std::string>& lines);

// A line without the carriage return that may end it, and that ending, so
// that a mend keeps a file's CR LF line ends.
std::pair<std::string_view, std::string_view> bodyAndEnding(std::string_view line);

// The error ponddist stops on in `text`, with the notes of its reading.
std::optional<Diagnostic> errorIn(const std::string& text, ReadNotes& notes);

// The rules of the findings check reports on each line of `text`, errors
// first, each once.
using Rules = std::vector<std::string>;
std::map<int64_t, Rules> rulesByLine(const std::string& text);
Rules rulesAt(const std::map<int64_t, Rules>& rules, int64_t line);

class Mending {
 public:
  explicit Mending(std::string_view bytes) : original_(bytes), fixed_{std::string(bytes), {}, false} {}

  const std::string& text() const { return fixed_.bytes; }

  // Replace the whole text (line ends changed).
  void replaceAll(std::string text, std::string what);

  // Replace line `line` (from 1) of `lines`, the text's lines, and keep it.
  void replaceLine(std::vector<std::string>& lines, int64_t line, std::string text, std::string what,
                   Rules rules, int64_t findingLine);

  // The mends made, each with its edit of the file as given and the
  // findings it mends of those it was made for: the ones gone once every
  // mend is made.
  FixedMap finished() &&;

 private:
  std::string_view original_;
  FixedMap fixed_;
  bool lineEndsChanged_ = false;
};

}  // namespace pondmap::check

#endif  // PONDMAP_CHECK_MENDING_H_
