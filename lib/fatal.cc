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

std::string placedMessage(const FilePlace& place, std::string_view message) {
  std::string text = place.file;
  text += ':';
  text += std::to_string(place.line);
  text += ": ";
  text += message;
  return text;
}

// The frames as the fatal stop walks them, innermost first.
class ActiveCalls {
 public:
  static void closeOpenFiles() {
    for (CallFrame* frame = innermostFrame; frame != nullptr; frame = frame->caller_) {
      if (frame->openFile_ >= 0) ::close(frame->openFile_);
      frame->openFile_ = -1;
    }
  }

  static void appendReport(std::string& text) {
    for (const CallFrame* frame = innermostFrame; frame != nullptr; frame = frame->caller_) {
      text += '\t';
      text += frame->function_;
      text += ": ";
      text += frame->activity_;
      text += '\n';
    }
  }
};

namespace {

// Both fatalStops end here.
[[noreturn]] void stopWith(FatalStopError stop) {
  // Closed first, whatever comes next: a program that goes on after the
  // stop must not be left holding a descriptor per failed file.
  ActiveCalls::closeOpenFiles();
  if (throwing) throw stop;
  std::string text = "panic: ";
  for (const char ch : stop.text()) {
    text += ch;
    if (ch == '\n') text += '\t';
  }
  text += "\n\nactive calls, innermost first:\n";
  ActiveCalls::appendReport(text);
  // One piece, so the message cannot interleave with anything else.
  (void)writeAll(STDERR_FILENO, text);  // nothing is left to tell a failure to
  std::_Exit(kFatalExitStatus);
}

}  // namespace

std::string FatalStopError::text() const {
  return file.empty() ? message : placedMessage({file, line}, message);
}

void fatalStop(std::string_view message, int64_t line) { stopWith({std::string(message), "", line}); }

void fatalStop(const FilePlace& place, std::string_view message) {
  stopWith({std::string(message), place.file, place.line});
}
