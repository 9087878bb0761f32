/*
 * Reads pondmap's maps through the library's parser, with "-" meaning standard input, and turns
 * the parser's fatal stop into pondmap's own.
 */
#include "map_inputs.h"

#include <unistd.h>

#include "fatal.h"
#include "quote.h"
#include "stop.h"

namespace {

constexpr const char* kStandardInputName = "<stdin>";

}  // namespace

std::string shownName(const std::string& file) { return file == "-" ? kStandardInputName : escaped(file); }

Map readMapInput(const std::string& file, ReadNotes* notes) {
  if (file == "-") return parseMapFromDescriptor(STDIN_FILENO, kStandardInputName, notes);
  return parseMap(file, notes);
}

std::vector<MapInput> readAllMapInputs(const std::vector<std::string>& files) {
  std::vector<MapInput> inputs;
  inputs.reserve(files.size());
  for (const std::string& file : files) {
    // Caught inside the loop, so the first unreadable file in the given order is the one reported
    // and later files are not read.
    try {
      inputs.push_back({file, readMapInput(file)});
    } catch (const FatalStopError& stop) {
      stopPondmap(stop.text());
    }
  }
  return inputs;
}
