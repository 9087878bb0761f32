/*
 * Sends messages and the progress line to standard error, keeping the shared flag that tells later
 * messages and stopPondmap whether a progress line must be erased first.
 */
#include "terminal/standard_error_report.h"

#include <unistd.h>

#include <string>

#include "common/progress.h"
#include "lib/output.h"
#include "terminal/stop.h"

namespace pondmap::terminal {

void StandardErrorReport::say(SaidKind kind, std::string_view text) {
  sayOnStandardError(commandLineLineOf(kind, text));
}

void StandardErrorReport::progress(const ProgressCount& count) {
  // Erasing first keeps the tail of a longer previous line from showing behind a shorter one.
  std::string line(kEraseLine);
  line += progressText(count.mapsDone, count.amountMaps, count.pairsDone, count.seconds);
  (void)writeAll(STDERR_FILENO, line);  // where a failure could not be told anyway
  setProgressLineShown(true);
}

void StandardErrorReport::progressEnded(const ProgressCount& /*count*/) {
  (void)writeAll(STDERR_FILENO, kEraseLine);
  setProgressLineShown(false);
}

bool showsProgressLine(std::optional<bool> forced, bool streaming) {
  if (forced) return *forced;
  // With standard output piped, a streaming run still shows the line.
  return ::isatty(STDERR_FILENO) == 1 && !(streaming && ::isatty(STDOUT_FILENO) == 1);
}

}  // namespace pondmap::terminal
