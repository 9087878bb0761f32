#include "fatal.h"

#include <unistd.h>

#include <cstdlib>

#include "output.h"

namespace {

CallFrame* innermostFrame = nullptr;
bool throwing = false;

}  // namespace

CallFrame::CallFrame(const char* function, std::string activity)
    : function_(function), activity_(std::move(activity)), caller_(innermostFrame) {
  innermostFrame = this;
}

CallFrame::~CallFrame() { innermostFrame = caller_; }

void throwOnFatalStop(bool enabled) { throwing = enabled; }

void reserveStackForFatalStops() {
  // A stack grows page by page as it is touched and never shrinks; the
  // unwinder (and the lazy binding of its own calls) takes some tens of
  // kilobytes, so 256 KiB leave it a wide berth.
  volatile char reserve[256 * 1024];
  for (size_t i = 0; i < sizeof reserve; i += 4096) reserve[i] = 0;
}

void fatalStop(std::string_view message, int64_t line) {
  // Closed first, whatever comes next: a program that goes on after the
  // stop must not be left holding a descriptor per failed file.
  for (CallFrame* frame = innermostFrame; frame != nullptr; frame = frame->caller_) {
    if (frame->openFile_ >= 0) ::close(frame->openFile_);
    frame->openFile_ = -1;
  }
  if (throwing) throw FatalStopError{std::string(message), line};
  std::string text = "panic: ";
  for (const char ch : message) {
    text += ch;
    if (ch == '\n') text += '\t';
  }
  text += "\n\nactive calls, innermost first:\n";
  for (const CallFrame* frame = innermostFrame; frame != nullptr; frame = frame->caller_) {
    text += '\t';
    text += frame->function_;
    text += ": ";
    text += frame->activity_;
    text += '\n';
  }
  // One piece, so the message cannot interleave with anything else.
  (void)writeAll(STDERR_FILENO, text);  // nothing is left to tell a failure to
  std::_Exit(kFatalExitStatus);
}
