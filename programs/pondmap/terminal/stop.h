// The command line's terminal: how pondmap ends when it must, one line on
// standard error and an exit status (2, or check's own for its failures),
// or death by a signal;
// either way a temporary file it was writing is removed first, so that
// nothing half-written is left behind.
#ifndef PONDMAP_TERMINAL_STOP_H_
#define PONDMAP_TERMINAL_STOP_H_

#include <string_view>

#include "common/temporary_files.h"

namespace pondmap::terminal {

// End pondmap with "pondmap: MESSAGE" on standard error and exit status
// `status` (2, as bad input has it, unless the subcommand says otherwise).
// Allocates nothing, so that it can report running out of memory too.
[[noreturn]] void stopPondmap(std::string_view message, int status = 2) noexcept;

// What erases a progress line: back to the line's start, and the line
// cleared.
inline constexpr std::string_view kEraseLine = "\r\x1b[K";

// Whether a progress line stands on standard error now, to be erased
// before a message.
void setProgressLineShown(bool shown);

// Write `line` (with its line feed) to standard error, erasing a progress
// line first.
void sayOnStandardError(std::string_view line);

// The command line's guard of its temporary files: from remember() until
// forget(), a stop or any signal whose default action ends the process
// (SIGINT, SIGTERM, SIGQUIT, SIGALRM, SIGSEGV, the real-time ones, ...)
// removes the file before pondmap ends (the signal then ends it as it would
// have); pause() blocks those signals. A handler is installed only while a
// file is remembered, and each signal's own action is given back after.
TemporaryFileGuard& signalHandlingGuard();

// From now on a write beyond the file size limit (ulimit -f) fails with
// EFBIG, which pondmap reports, rather than ending it by SIGXFSZ.
void ignoreFileSizeSignal();

}  // namespace pondmap::terminal

#endif  // PONDMAP_TERMINAL_STOP_H_
