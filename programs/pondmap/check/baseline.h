// check --baseline: the findings of an earlier run, read from its SARIF,
// that are not reported again, so that a project can adopt check with the
// warnings it has and fail only on new ones (map files have no place for a
// comment that would silence one where it is).
#ifndef PONDMAP_BASELINE_H_
#define PONDMAP_BASELINE_H_

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/diagnostic.h"

namespace pondmap::check {

class Baseline {
 public:
  // Read `sarifFile`, as pondmap check --format sarif writes it. Throws
  // PondmapFailure where it cannot be read or holds a result without
  // check's file and fingerprint.
  explicit Baseline(const std::string& sarifFile);

  // Drop from `files` each finding the baseline holds, with the notes that
  // explain it: a finding is held when a result of the baseline has its
  // file's URI and its fingerprint, each result standing for one finding.
  // Returns how many were dropped.
  size_t leaveOut(std::vector<FileDiagnostics>& files, std::string_view workingFolder);

 private:
  // How many results of each file URI and fingerprint are not yet matched.
  std::map<std::pair<std::string, std::string>, size_t> known_;
};

}  // namespace pondmap::check

#endif  // PONDMAP_BASELINE_H_
