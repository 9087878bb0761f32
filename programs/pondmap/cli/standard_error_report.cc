/*
 * Joins prefix, text and newline into one string, so that a single call writes the line.
 */
#include "cli/standard_error_report.h"

#include <string>

#include "common/stop.h"

namespace pondmap::cli {

void StandardErrorReport::say(SaidKind kind, std::string_view text) {
  std::string line(commandLinePrefixOf(kind));
  line.append(text).append("\n");
  sayOnStandardError(line);
}

}  // namespace pondmap::cli
