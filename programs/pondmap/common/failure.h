// How pondmap's shared code fails: it throws one type, and only a front end
// decides what a failure becomes, each in one place. The command line says
// "pondmap: MESSAGE" and ends with exit status 2; the language server
// answers with an error; the Python module raises; the GDAL driver says it
// as GDAL's error. So no code below the front ends ends the process, and one
// that links it (Python, a GDAL program) lives on.
#ifndef PONDMAP_FAILURE_H_
#define PONDMAP_FAILURE_H_

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

struct FatalStopError;

namespace pondmap {

// Where a failure is, where it is in a file: its name and line (from 1;
// 0 for none), and the column (bytes, from 1; 0 for none).
struct FailurePlace {
  std::string file;
  int64_t line = 0;
  int64_t column = 0;
};

class PondmapFailure : public std::runtime_error {
 public:
  // `message` is what the command line shows after "pondmap: ", the place
  // within it where there is one; `systemError` the errno of a refusal by
  // the system (a file that cannot be written or read), or 0 where the
  // failure is the input's or the request's.
  explicit PondmapFailure(const std::string& message, int systemError = 0)
      : std::runtime_error(message), systemError_(systemError) {}

  // The same, and where in a file it is, and the rule of check's it breaks
  // (empty for none), for a front end that places it (an editor, a CI
  // annotation, Python's MapError).
  PondmapFailure(const std::string& message, FailurePlace place, std::string rule = "", int systemError = 0)
      : std::runtime_error(message),
        place_(std::move(place)),
        rule_(std::move(rule)),
        systemError_(systemError) {}

  int systemError() const noexcept { return systemError_; }
  const FailurePlace& place() const noexcept { return place_; }
  const std::string& rule() const noexcept { return rule_; }

 private:
  FailurePlace place_;
  std::string rule_;
  int systemError_;
};

// The reader's stop as pondmap's failure: its message at the place
// pondmap's front ends give (the file's last line where the file ended
// before a count), the file and that line.
PondmapFailure failureOf(const FatalStopError& stop);

}  // namespace pondmap

#endif  // PONDMAP_FAILURE_H_
