// How pondmap's shared code fails: it throws, and only a front end decides
// what a failure becomes. The command line says "pondmap: MESSAGE" and ends
// with exit status 2; the language server answers with an error; the Python
// module raises. So no code below the front ends ends the process, and one
// that links it (Python, a GDAL program) lives on.
#ifndef PONDMAP_FAILURE_H_
#define PONDMAP_FAILURE_H_

#include <stdexcept>
#include <string>

namespace pondmap {

class PondmapFailure : public std::runtime_error {
 public:
  // `message` is what the command line shows after "pondmap: ";
  // `systemError` the errno of a refusal by the system (a file that cannot
  // be written or read), or 0 where the failure is the input's or the
  // request's.
  explicit PondmapFailure(const std::string& message, int systemError = 0)
      : std::runtime_error(message), systemError_(systemError) {}

  int systemError() const noexcept { return systemError_; }

 private:
  int systemError_;
};

}  // namespace pondmap

#endif  // PONDMAP_FAILURE_H_
