// Fuzz target: arbitrary bytes as a map file, through the real reader, the
// listing, the computation and every trace line.
//
// The first byte chooses how the input arrives: its low four bits give the
// bytes per read (0: as many as fit), and with its high bit set the read
// after the second byte's count of kilobytes fails, so short reads and
// failed reads are explored too. Its bit 0x40 asks the reader for notes, as
// the map checker does. The rest is the file.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fake_input_test_util.h"
#include "fatal.h"
#include "minpath.h"
#include "numbertext.h"
#include "parse.h"
#include "report.h"

namespace {

FakeInput fakeInputOf(const uint8_t* data, size_t size) {
  const auto* bytes = reinterpret_cast<const char*>(data);
  FakeInput input;
  if (size < 2) {
    input.bytes = std::string(bytes, size);
    return input;
  }
  if ((data[0] & 0x0F) != 0) input.chunk = data[0] & 0x0Fu;
  if ((data[0] & 0x80) != 0) input.failAfter = size_t{data[1]} * 1024;
  input.bytes = std::string(bytes + 2, size - 2);
  return input;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // One process tries input after input, so a fatal stop must not end it.
  throwOnFatalStop();
  // The report goes nowhere; the fuzzer's own messages use standard error.
  const int devNull = ::open("/dev/null", O_WRONLY);
  if (devNull < 0 || ::dup2(devNull, STDOUT_FILENO) < 0) std::abort();
  ::close(devNull);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Scanner scanner = scanFake(fakeInputOf(data, size), "fuzz.map");
  ReadNotes notes;
  const bool noting = size >= 2 && (data[0] & 0x40) != 0;
  try {
    const std::vector<Map> maps = {parseMapLines(scanner, noting ? &notes : nullptr)};
    for (const ReadNote& note : notes) {
      if (note.line < 1 || note.column < 1 || note.column > static_cast<int64_t>(kMaxLineLength) + 1)
        std::abort();
    }
    printMaps(maps);
    char result[kMaxRealTextLength];
    const char* end = writeRealText(result, calcMin(maps));
    if (end > result + kMaxRealTextLength) std::abort();
  } catch (const FatalStopError& stop) {
    if (stop.message.empty()) std::abort();
  }
  return 0;
}
