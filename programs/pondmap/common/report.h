// What the work below the front ends says besides its result, and to whom:
// handed in with each request, as ninja's builder is handed its Status. The
// body never writes to a stream itself; each front end says it in its own
// world, in the same words: the command line on standard error, the
// language server as a window message, Python as a warning of pondmap's own
// category, the GDAL driver as GDAL's warning, the browser page beside the
// output.
#ifndef PONDMAP_REPORT_H_
#define PONDMAP_REPORT_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pondmap {

enum class SaidKind {
  kWarning,  // the result may not be what was meant ("pondmap: warning: TEXT" on the command line)
  kFailure,  // something failed, and the run went on past it ("pondmap: TEXT")
  kNote,     // for information: a summary, what was dropped ("TEXT")
};

// How far a long run has come.
struct ProgressCount {
  size_t mapsDone = 0;
  size_t amountMaps = 0;
  size_t pairsDone = 0;
  double seconds = 0;  // since the run began
};

class Report {
 public:
  virtual ~Report() = default;
  virtual void say(SaidKind kind, std::string_view text) = 0;

  // How far the run has come, at most ten times a second once it has
  // lasted a second (common/progress.h); then, once, that it is over, with
  // the counts at its end. A front end that shows no progress leaves these
  // as they are.
  virtual void progress(const ProgressCount& /*count*/) {}
  virtual void progressEnded(const ProgressCount& /*count*/) {}

  void warning(std::string_view text) { say(SaidKind::kWarning, text); }
  void failure(std::string_view text) { say(SaidKind::kFailure, text); }
  void note(std::string_view text) { say(SaidKind::kNote, text); }
};

// What was said, kept in order: for work done where the front end's own
// report cannot be reached (Python's, without the GIL), said to it after
// with replayTo.
class KeptReport final : public Report {
 public:
  struct Said {
    SaidKind kind;
    std::string text;
  };
  void say(SaidKind kind, std::string_view text) override { said_.push_back({kind, std::string(text)}); }
  const std::vector<Said>& said() const { return said_; }

  // Say again to `other`, in order, what was said here: for work done where
  // `other` cannot be reached (without Python's GIL, on another thread).
  void replayTo(Report& other) const {
    for (const Said& said : said_) other.say(said.kind, said.text);
  }

 private:
  std::vector<Said> said_;
};

// Says nothing: for work whose caller was asked to be quiet.
class QuietReport final : public Report {
 public:
  void say(SaidKind /*kind*/, std::string_view /*text*/) override {}
};

// The words the command line writes for `kind`, before the text.
std::string_view commandLinePrefixOf(SaidKind kind);

// The line the command line writes for `text` of `kind`: its words, the
// text, a line feed.
std::string commandLineLineOf(SaidKind kind, std::string_view text);

}  // namespace pondmap

#endif  // PONDMAP_REPORT_H_
