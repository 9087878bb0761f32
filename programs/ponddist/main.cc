// ponddist MAP...
//
// Reads every map file first, so that bad input stops the run before
// anything reaches standard output; then writes the listing, one trace line
// per path and pond vertex of the same map, and the smallest distance.
#include <unistd.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "lib/fatal.h"
#include "lib/output.h"
#include "lib/parse.h"
#include "programs/ponddist/report.h"

namespace {

// The run, from reading the maps to the result line.
void run(int argc, char** argv, CallFrame& frame) {
  // Every argument is a map file, even one that starts with "-".
  const size_t amountMaps = argc > 1 ? static_cast<size_t>(argc - 1) : 0;
  std::vector<Map> maps(amountMaps);
  for (size_t k = 0; k < amountMaps; ++k) {
    frame.setActivity("reading argument " + std::to_string(k + 1) + " of " + std::to_string(amountMaps));
    maps[k] = parseMap(argv[k + 1]);
  }
  frame.setActivity("reporting");
  printMaps(maps);
  printResult(printTrace(maps));
}

}  // namespace

int main(int argc, char** argv) {
  reserveStackForFatalStops();
  CallFrame frame("main", "");
  try {
    try {
      run(argc, argv, frame);
    } catch (const std::bad_alloc&) {
      // parseMap names the file it was reading; this is what is left.
      fatalStop("out of memory");
    }
  } catch (const FatalStopError& stop) {
    // One piece, so that the report cannot interleave with anything else;
    // nothing is left to tell a failed write to. What was written stays.
    (void)writeAll(STDERR_FILENO, stopReport(stop));
    std::_Exit(kFatalExitStatus);
  }
  return 0;
}
