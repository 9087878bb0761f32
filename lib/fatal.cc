#include "lib/fatal.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace {

// Each thread has its own chain of active calls: a thread that reads a map
// reports, and closes, only what its own calls hold.
thread_local CallFrame* innermostFrame = nullptr;

}  // namespace

CallFrame::CallFrame(const char* function, std::string activity)
    : function_(function), activity_(std::move(activity)), caller_(innermostFrame) {
  innermostFrame = this;
}

CallFrame::~CallFrame() { innermostFrame = caller_; }

namespace {

constexpr size_t kStackPage = 4096;
// The unwinder (and the lazy binding of its own calls) takes some tens of
// kilobytes, so this leaves it a wide berth.
constexpr size_t kStackReserve = size_t{256} * 1024;

// Touch `pages` pages of stack below the caller's, one frame a page. The
// write after the call keeps each frame alive until the innermost returns.
[[gnu::noinline]] void touchStackPages(size_t pages) {
  volatile char page[kStackPage];
  page[0] = 0;
  if (pages > 1) touchStackPages(pages - 1);
  page[kStackPage - 1] = page[0];
}

}  // namespace

void reserveStackForFatalStops() {
  // A stack grows page by page as it is touched and never shrinks. Never
  // more than a quarter of what the limit allows: the reserve must not be
  // the crash it is there to prevent when the limit is small.
  size_t reserve = kStackReserve;
  rlimit limit = {};
  if (::getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    reserve = static_cast<size_t>(std::min<rlim_t>(reserve, limit.rlim_cur / 4));
  }
  touchStackPages(reserve / kStackPage);
}

namespace {

// "FILE:LINE: MESSAGE", the form of every message about a line of a file.
std::string placedMessage(const FilePlace& place, std::string_view message) {
  std::string text = place.file;
  text += ':';
  text += std::to_string(place.line);
  text += ": ";
  text += message;
  return text;
}

}  // namespace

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
  ActiveCalls::appendReport(stop.activeCalls);
  // Moved, not copied: a copy that ran out of memory while thrown would end
  // the program.
  throw std::move(stop);
}

}  // namespace

FatalStopError::FatalStopError(std::string whatWentWrong, std::string inFile, int64_t atLine, StopKind ofKind,
                               int64_t fileLastLine)
    : message(std::move(whatWentWrong)),
      file(std::move(inFile)),
      line(atLine),
      kind(ofKind),
      lastLine(fileLastLine),
      what_(text()) {}

std::string stopReport(const FatalStopError& stop) {
  std::string text = "panic: ";
  for (const char ch : stop.text()) {
    text += ch;
    if (ch == '\n') text += '\t';
  }
  text += "\n\nactive calls, innermost first:\n";
  text += stop.activeCalls;
  return text;
}

std::string FatalStopError::text() const {
  return file.empty() ? message : placedMessage({file, line}, message);
}

std::string FatalStopError::placedText() const {
  return file.empty() ? message : placedMessage({file, placeLine()}, message);
}

void fatalStop(std::string_view message, int64_t line, StopKind kind) {
  stopWith(FatalStopError(std::string(message), "", line, kind));
}

void fatalStop(const FilePlace& place, std::string_view message, StopKind kind) {
  stopWith(FatalStopError(std::string(message), place.file, place.line, kind, place.lastLine));
}
