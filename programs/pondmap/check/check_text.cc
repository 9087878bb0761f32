#include "check_text.h"

#include <algorithm>

#include "quote.h"

namespace {

constexpr std::string_view kBold = "\x1b[1m", kMagenta = "\x1b[1;35m", kRed = "\x1b[1;31m",
                           kCyan = "\x1b[1;36m", kGreen = "\x1b[1;32m", kPlain = "\x1b[0m";

void appendPainted(std::string& out, std::string_view text, std::string_view paint, bool colour) {
  if (colour) out += paint;
  out += text;
  if (colour) out += kPlain;
}

void appendHeading(std::string& out, const std::string& file, const Diagnostic& diagnostic, bool colour) {
  static constexpr std::string_view kWords[] = {"error", "warning", "note"};
  static constexpr std::string_view kPaints[] = {kRed, kMagenta, kCyan};
  std::string place = file;
  if (diagnostic.line > 0) {
    place += ':' + std::to_string(diagnostic.line) + ':' + std::to_string(diagnostic.column);
  }
  appendPainted(out, place + ":", kBold, colour);
  out += ' ';
  const auto severity = static_cast<size_t>(diagnostic.severity);
  appendPainted(out, std::string(kWords[severity]) + ":", kPaints[severity], colour);
  out += ' ';
  out += diagnostic.message;
  if (!diagnostic.name.empty()) {
    out += diagnostic.severity == Severity::kError ? " [-Werror=" : " [-W";
    out += diagnostic.name;
    out += ']';
  }
  out += '\n';
}

}  // namespace

SourceDisplay displayOf(std::string_view source, int64_t column, int64_t endColumn) {
  const auto clampTo = [&](int64_t at) {
    return std::min(source.size(), static_cast<size_t>(std::max<int64_t>(at, 1) - 1));
  };
  const size_t first = clampTo(column), end = std::max(first, clampTo(endColumn));
  SourceDisplay display{escaped(source), ""};
  const size_t before = amountCharacters(escaped(source.substr(0, first)));
  const size_t width = amountCharacters(escaped(source.substr(first, end - first)));
  display.caret = std::string(before, ' ') + '^' + std::string(width > 1 ? width - 1 : 0, '~');
  return display;
}

void appendCheckText(std::string& out, const FileDiagnostics& file, const CheckTextStyle& style) {
  for (const Diagnostic& diagnostic : file.diagnostics) {
    appendHeading(out, file.shown, diagnostic, style.colour);
    if (!style.source || !diagnostic.hasSource) continue;
    const SourceDisplay display = displayOf(diagnostic.source, diagnostic.column, diagnostic.endColumn);
    std::string number = std::to_string(diagnostic.line);
    number.insert(0, number.size() < 5 ? 5 - number.size() : 0, ' ');
    out += number + " | " + display.line + '\n';
    out += std::string(number.size(), ' ') + " | ";
    appendPainted(out, display.caret, kGreen, style.colour);
    out += '\n';
  }
}
