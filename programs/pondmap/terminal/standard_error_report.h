// The command line's report: each thing the work says is a line on
// standard error, in the command line's words for its kind ("pondmap:
// warning: ", "pondmap: ", or the text alone), a progress line erased
// first; and how far a long run has come, as that line ("pondmap: 41 of
// 900 maps (4%), ..."), drawn over itself and erased at the end.
#ifndef PONDMAP_TERMINAL_STANDARD_ERROR_REPORT_H_
#define PONDMAP_TERMINAL_STANDARD_ERROR_REPORT_H_

#include <optional>
#include <string_view>

#include "common/report.h"

namespace pondmap::terminal {

class StandardErrorReport final : public Report {
 public:
  void say(SaidKind kind, std::string_view text) override;
  void progress(const ProgressCount& count) override;
  void progressEnded(const ProgressCount& count) override;
};

// Whether the progress line is shown: as --progress (true) or
// --no-progress (false) says; without either, where standard error is a
// terminal, unless `streaming` (the output goes to standard output as the
// run goes) and standard output is a terminal too, where the line would
// break into the output.
bool showsProgressLine(std::optional<bool> forced, bool streaming);

}  // namespace pondmap::terminal

#endif  // PONDMAP_TERMINAL_STANDARD_ERROR_REPORT_H_
