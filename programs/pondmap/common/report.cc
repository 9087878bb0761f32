#include "common/report.h"

namespace pondmap {

std::string_view commandLinePrefixOf(SaidKind kind) {
  switch (kind) {
    case SaidKind::kWarning:
      return "pondmap: warning: ";
    case SaidKind::kFailure:
      return "pondmap: ";
    case SaidKind::kNote:
      break;
  }
  return "";
}

}  // namespace pondmap
