// What a feature's work says besides its answer, in the editor's log
// (window/logMessage), in the command line's words: a warning as a warning,
// a failure the work went on past as an error, a note as information.
#ifndef PONDMAP_LSP_LOG_REPORT_H_
#define PONDMAP_LSP_LOG_REPORT_H_

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "common/report.h"

namespace pondmap::lsp {

class LogReport final : public Report {
 public:
  // Each message is handed to `send`, framed as the notification it is.
  explicit LogReport(std::function<void(const std::string&)> send) : send_(std::move(send)) {}

  void say(SaidKind kind, std::string_view text) override;

 private:
  std::function<void(const std::string&)> send_;
};

}  // namespace pondmap::lsp

#endif  // PONDMAP_LSP_LOG_REPORT_H_
