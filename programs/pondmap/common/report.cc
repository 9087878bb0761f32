/*
 * Turns a kind and a text into one command-line message, the prefix lookup feeding the line
 * builder.
 */
#include "common/report.h"

namespace pondmap {

std::string_view commandLinePrefixOf(SaidKind kind) {
  switch (kind) {
    case SaidKind::kWarning:
      return "pondmap: warning: ";
    case SaidKind::kFailure:
      return "pondmap: ";
    // A note goes out bare: "done" becomes "done\n".
    case SaidKind::kNote:
      break;
  }
  return "";
}

std::string commandLineLineOf(SaidKind kind, std::string_view text) {
  std::string line(commandLinePrefixOf(kind));
  return line.append(text).append("\n");
}

}  // namespace pondmap
