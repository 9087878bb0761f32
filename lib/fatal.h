// The one way the reader fails: a fatal stop where the failure is found.
// It closes the files that the active calls hold open and throws
// FatalStopError, which carries the message, its place and the report of
// the calls that were active; the library never ends the process, which is
// its front end's. ponddist's main reports it (stopReport) and ends with
// exit status 2; pondmap's front ends say it their own way, and a program
// that links the library (Python, a GDAL program) lives on.
#ifndef PONDDIST_FATAL_H_
#define PONDDIST_FATAL_H_

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

// The exit status of a run that failed, for both programs: bad input, a
// failed write, a mistake on the command line.
inline constexpr int kFatalExitStatus = 2;

// What a stop is about, for programs that name each kind of failure (a
// linter's rule ids); messages never show it.
enum class StopKind {
  kOther,
  kCannotOpen,       // the file cannot be opened
  kCannotRead,       // reading it failed part way
  kBadCount,         // a count is not a number (or its line is missing)
  kCountOutOfRange,  // a count above 127 (or below -128)
  kNegativeCount,    // a count below 0
  kTooFewFields,     // a path or vertex line with too few fields to read
  kLineTooLong,      // a line longer than the reader holds
  kOutOfMemory,      // the maps read fill the memory there is
};

// A line of a map file, as messages name it: the file as messages show it,
// and the line from 1.
struct FilePlace {
  std::string file;
  int64_t line = 0;
  // Where the file ends before `line`, which it does not have: its last
  // line; 0 where it has `line` (or no line at all).
  int64_t lastLine = 0;
};

// Stop the reading at once; see the top of this file. `line` is the number
// of the map file line being read, from 1, or 0 where none is; the report
// does not show it (the message says what it needs to), but the stop
// carries it.
[[noreturn]] void fatalStop(std::string_view message, int64_t line = 0, StopKind kind = StopKind::kOther);

// Stop at a line of a map file: the message shows the place in front.
[[noreturn]] void fatalStop(const FilePlace& place, std::string_view message,
                            StopKind kind = StopKind::kOther);

// Call first thing in main. Running out of address space must still leave
// room to report it, and the unwinding of std::bad_alloc needs stack, which
// cannot grow once the address space is used up: this grows it now, while
// it can, by 256 KiB or a quarter of the stack's limit if that is less.
void reserveStackForFatalStops();

// A fatal stop: what its front end says, and how.
struct FatalStopError : std::exception {
  explicit FatalStopError(std::string whatWentWrong, std::string inFile = "", int64_t atLine = 0,
                          StopKind ofKind = StopKind::kOther, int64_t fileLastLine = 0);

  // text(), for whoever catches every std::exception.
  const char* what() const noexcept override { return what_.c_str(); }

  std::string message;  // what went wrong, without a place in front
  std::string file;     // the file the place names; empty where none is shown
  int64_t line = 0;     // the line at fault or being read, from 1; 0 for none
  StopKind kind = StopKind::kOther;

  // For a stop at a line the file does not have (it ends before a count
  // the reader needs): its last line, where whoever looks at the file (an
  // editor, a CI's annotation, pondmap check) finds the problem; 0 where
  // the stop is at a line of the file.
  int64_t lastLine = 0;

  // The calls that were active where the stop was made, innermost first, a
  // line each: a tab, the function, ": " and what it was busy with. Made
  // where the stop is, since only there are they known.
  std::string activeCalls;

  // The whole message, as the report shows it after "panic: ".
  std::string text() const;

  // The line a reader of the file finds the problem on: its last line where
  // the file ends before `line`, else `line`.
  int64_t placeLine() const { return lastLine > 0 ? lastLine : line; }

  // text() with placeLine() for the line: the one place pondmap's front
  // ends give, where ponddist's report names the line it was after.
  std::string placedText() const;

 private:
  std::string what_;
};

// ponddist's report of `stop` on standard error: "panic: ", the message
// (each line feed in it followed by a tab, so a multi-line message stays
// visibly one message), a line feed, an empty line and the active calls
// under "active calls, innermost first:".
std::string stopReport(const FatalStopError& stop);

// Marks a function as active for the report of a fatal stop, from its
// construction to its destruction. Frames nest like the calls that make
// them, on the thread that makes them: a stop reports and closes the frames
// of its own thread only, so that threads may read maps side by side.
class CallFrame {
 public:
  // `function` must outlive the frame; a string literal does.
  CallFrame(const char* function, std::string activity);
  ~CallFrame();
  CallFrame(const CallFrame&) = delete;
  CallFrame& operator=(const CallFrame&) = delete;

  // What the function is busy with, as the report shows it.
  void setActivity(std::string activity) { activity_ = std::move(activity); }

  // A file descriptor that a fatal stop closes before it reports; -1 for
  // none. The frame does not close it on a normal return.
  void setOpenFile(int fd) { openFile_ = fd; }

 private:
  friend class ActiveCalls;  // the fatal stop's walk over the frames

  const char* function_;
  std::string activity_;
  int openFile_ = -1;
  CallFrame* caller_;
};

#endif  // PONDDIST_FATAL_H_
