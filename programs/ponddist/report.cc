/*
 * Formats the maps, the trace and the final distance as text and hands each finished piece to the
 * caller's writer, by default writeOut. The trace and the result are built in fixed stack buffers,
 * so end pointers, not terminating zeros, bound their text. printTrace leaves the measuring to
 * calcMin and formats inside its callback.
 */
#include "programs/ponddist/report.h"

#include <unistd.h>

#include <cstring>
#include <iterator>
#include <string>

#include "lib/fatal.h"
#include "lib/output.h"

void writeOut(std::string_view bytes) {
  // Zero means that everything was written; another value is the error number strerror turns into
  // the reason.
  if (const int error = writeAll(STDOUT_FILENO, bytes)) {
    fatalStop(std::string("write standard output: ") + std::strerror(error));
  }
}

void printMaps(const std::vector<Map>& maps, const WritePiece& write) {
  std::string text;
  for (size_t i = 0; i < maps.size(); ++i) {
    text.clear();
    appendInteger(text, static_cast<int64_t>(i));
    text += ":\n\tPaths: ";
    appendText(text, maps[i].paths);
    text += "\n\tPonds: ";
    appendText(text, maps[i].ponds);
    text += '\n';
    write(text);
  }
}

char* writeTraceLine(char* out, const VertexMeasure& measure) {
  const double numbers[] = {measure.alpha, measure.c, measure.cinitial, measure.ainitial, measure.height};
  // One number per label, or kMaxTraceLineLength does not bound the line.
  static_assert(std::size(numbers) == std::size(kTraceLabels));
  for (size_t i = 0; i < std::size(numbers); ++i) {
    out = writeRealText(copyText(out, kTraceLabels[i]), numbers[i]);
  }
  *out++ = '\n';
  return out;
}

double printTrace(const std::vector<Map>& maps, const WritePiece& write) {
  char line[kMaxTraceLineLength];
  return calcMin(maps, [&line, &write](const VertexMeasure& measure) {
    const char* end = writeTraceLine(line, measure);
    // The next pair overwrites `line`, so a writer that keeps the text must copy it before
    // returning.
    write(std::string_view(line, static_cast<size_t>(end - line)));
  });
}

void printResult(double minDist, const WritePiece& write) {
  constexpr std::string_view kLabel = "The max distance is: ";
  char line[kLabel.size() + kMaxRealTextLength];
  const char* end = writeRealText(copyText(line, kLabel), minDist);
  write(std::string_view(line, static_cast<size_t>(end - line)));
}
