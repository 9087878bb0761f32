// How pondmap ends when it must: one line on standard error and an exit
// status (2, or check's own for its failures), or death by a signal;
// either way a temporary file it was writing is removed first, so that
// nothing half-written is left behind.
#ifndef PONDMAP_STOP_H_
#define PONDMAP_STOP_H_

#include <signal.h>

#include <string_view>

namespace pondmap {

// End pondmap with "pondmap: MESSAGE" on standard error and exit status
// `status` (2, as bad input has it, unless the subcommand says otherwise).
// Allocates nothing, so that it can report running out of memory too.
[[noreturn]] void stopPondmap(std::string_view message, int status = 2) noexcept;

// Whether a progress line stands on standard error now, to be erased
// before a message.
void setProgressLineShown(bool shown);

// Write `line` (with its line feed) to standard error, erasing a progress
// line first.
void sayOnStandardError(std::string_view line);

// From now until forgetTemporaryFile(), a stop or any signal whose default
// action ends the process (SIGINT, SIGTERM, SIGQUIT, SIGALRM, SIGSEGV, the
// real-time ones, ...) removes the file at `path` before pondmap ends (the
// signal then ends it as it would have). `path` is copied; one file at a
// time. False when the path is too long to keep, in which case nothing is
// set up. With `folder`, `path` is a folder, removed with the files in it.
bool removeOnStop(std::string_view path, bool folder = false);

// The file is done with (renamed into place, or removed): leave it be, and
// give every signal back what it did before.
void forgetTemporaryFile();

// From now on a write beyond the file size limit (ulimit -f) fails with
// EFBIG, which pondmap reports, rather than ending it by SIGXFSZ.
void ignoreFileSizeSignal();

// While one lives, those signals wait: so that a file cannot be made under
// a name that a signal arriving at once would not yet know to remove.
class HeldSignals {
 public:
  HeldSignals();
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace pondmap

#endif  // PONDMAP_STOP_H_
