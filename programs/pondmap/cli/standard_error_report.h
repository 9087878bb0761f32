// The command line's report: each thing the work says is a line on
// standard error, in the command line's words for its kind ("pondmap:
// warning: ", "pondmap: ", or the text alone), a progress line erased
// first.
#ifndef PONDMAP_CLI_STANDARD_ERROR_REPORT_H_
#define PONDMAP_CLI_STANDARD_ERROR_REPORT_H_

#include <string_view>

#include "common/report.h"

namespace pondmap::cli {

class StandardErrorReport final : public Report {
 public:
  void say(SaidKind kind, std::string_view text) override;
};

}  // namespace pondmap::cli

#endif  // PONDMAP_CLI_STANDARD_ERROR_REPORT_H_
