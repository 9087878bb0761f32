// ponddist MAP...
// Reads every map file first, so that bad input stops the run before
// anything reaches standard output, then writes the listing, one trace line
// per path and pond vertex of the same map, and the smallest distance.
#include "main.h"

#include <string>

#include "fatal.h"
#include "minpath.h"
#include "output.h"
#include "parse.h"
#include "realtext.h"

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

namespace {

void printResult(double minDist) {
  char line[32 + kMaxRealTextLength] = "The max distance is: ";
  const size_t labelLength = std::char_traits<char>::length(line);
  const char* end = writeRealText(line + labelLength, minDist);
  writeOut(std::string_view(line, static_cast<size_t>(end - line)));
}

}  // namespace

int main(int argc, char** argv) {
  // Every argument is a map file, even one that starts with "-".
  const size_t amountMaps = argc > 1 ? static_cast<size_t>(argc - 1) : 0;
  std::vector<Map> maps(amountMaps);
  CallFrame frame("main", "");
  for (size_t k = 0; k < amountMaps; ++k) {
    frame.setActivity("reading argument " + std::to_string(k + 1) + " of " +
                      std::to_string(amountMaps));
    maps[k] = parseMap(argv[k + 1]);
  }
  frame.setActivity("reporting");
  printMaps(maps);
  printResult(calcMin(maps));
  return 0;
}
