#include "fatal.h"

#include <unistd.h>

#include <cstdlib>

#include "output.h"

namespace {

CallFrame* innermostFrame = nullptr;

}  // namespace

CallFrame::CallFrame(const char* function, std::string activity)
    : function_(function), activity_(std::move(activity)), caller_(innermostFrame) {
  innermostFrame = this;
}

CallFrame::~CallFrame() { innermostFrame = caller_; }

void fatalStop(std::string_view message) {
  for (const CallFrame* frame = innermostFrame; frame != nullptr; frame = frame->caller_) {
    if (frame->openFile_ >= 0) ::close(frame->openFile_);
  }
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
#ifdef PONDDIST_FUZZING
  // The fuzzer goes on with its next input instead of ending.
  throw FatalStopForFuzzing{std::move(text)};
#else
  // One piece, so the message cannot interleave with anything else.
  (void)writeAll(STDERR_FILENO, text);  // nothing is left to tell a failure to
  std::_Exit(kFatalExitStatus);
#endif
}
