/*
 * Sends each thing said as one window/logMessage notification straight away; a note gets its
 * prefix here, the other kinds the command line's.
 */
#include "lsp/lsp_log_report.h"

#include "lsp/lsp_json.h"

namespace pondmap::lsp {

void LogReport::say(SaidKind kind, std::string_view text) {
  const int type = kind == SaidKind::kFailure ? 1 : kind == SaidKind::kWarning ? 2 : 3;
  std::string message(kind == SaidKind::kNote ? "pondmap: " : commandLinePrefixOf(kind));
  message.append(text);
  send_(notificationText("window/logMessage", {{"type", type}, {"message", std::move(message)}}));
}

}  // namespace pondmap::lsp
