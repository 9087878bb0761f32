/*
 * Builds the listing of a map, or the result line, in memory and passes it to writeOut in one
 * call.
 */
#include "report.h"

#include <string>
#include <string_view>

#include "numbertext.h"
#include "output.h"

void printMaps(const std::vector<Map>& maps) {
  std::string text;
  for (size_t i = 0; i < maps.size(); ++i) {
    text.clear();
    appendInteger(text, static_cast<int64_t>(i));
    text += ":\n\tPaths: ";
    appendText(text, maps[i].paths);
    text += "\n\tPonds: ";
    appendText(text, maps[i].ponds);
    text += '\n';
    writeOut(text);
  }
}

void printResult(double minDist) {
  constexpr std::string_view kLabel = "The max distance is: ";
  // Holds the label and the longest number writeRealText can write. No terminator is added, so the
  // length comes from `end`.
  char line[kLabel.size() + kMaxRealTextLength];
  const char* end = writeRealText(copyText(line, kLabel), minDist);
  writeOut(std::string_view(line, static_cast<size_t>(end - line)));
}
