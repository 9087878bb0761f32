#include "check/check_text.h"

#include <locale.h>
#include <wchar.h>

#include <algorithm>

#include "lib/quote.h"

namespace pondmap::check {

namespace {

constexpr std::string_view kBold = "\x1b[1m", kMagenta = "\x1b[1;35m", kRed = "\x1b[1;31m",
                           kCyan = "\x1b[1;36m", kGreen = "\x1b[1;32m", kPlain = "\x1b[0m";

// The columns a terminal gives `shown` (valid UTF-8: the line as escaped):
// two for a wide character (CJK), none for a combining one, as wcwidth
// says in a UTF-8 locale, taken for this thread alone. Where there is no
// such locale, a column a character.
size_t displayWidth(std::string_view shown) {
  static const locale_t kUtf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  const locale_t previous = kUtf8 != locale_t{} ? ::uselocale(kUtf8) : locale_t{};
  size_t width = 0;
  while (!shown.empty()) {
    const DecodedChar decoded = decodeUtf8(shown);
    const int columns = kUtf8 != locale_t{} ? ::wcwidth(static_cast<wchar_t>(decoded.codePoint)) : 1;
    width += columns < 0 ? 1 : static_cast<size_t>(columns);
    shown.remove_prefix(decoded.length == 0 ? 1 : decoded.length);
  }
  if (kUtf8 != locale_t{}) ::uselocale(previous);
  return width;
}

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
  // A warning's tag is the flag that governs it, as compilers write it; a
  // rule no flag governs is tagged by its name, which --explain takes.
  if (!diagnostic.name.empty()) {
    out += diagnostic.severity == Severity::kError ? " [-Werror=" : " [-W";
    out += diagnostic.name;
    out += ']';
  } else if (!diagnostic.rule.empty() && !diagnostic.explains) {
    out += " [" + diagnostic.rule + "]";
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
  const size_t before = displayWidth(escaped(source.substr(0, first)));
  const size_t width = displayWidth(escaped(source.substr(first, end - first)));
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

}  // namespace pondmap::check
