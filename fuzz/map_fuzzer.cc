// Fuzz target: arbitrary bytes as a map file, through the real reader, the
// listing, the computation and every trace line; then the closest-pair
// search against every pair measured, and pondmap's JSON, CSV and SVG
// writers given the bytes as a file name, read back by independent readers.
//
// The first byte chooses how the input arrives: its low four bits give the
// bytes per read (0: as many as fit), and with its high bit set the read
// after the second byte's count of kilobytes fails, so short reads and
// failed reads are explored too. Its bit 0x40 asks the reader for notes, as
// the map checker does. The rest is the file.
#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "draw/draw_command.h"
#include "fuzz/document_readers.h"
#include "lib/closest.h"
#include "lib/distance.h"
#include "lib/fake_input_test_util.h"
#include "lib/fatal.h"
#include "lib/formats/csv_writer.h"
#include "lib/formats/json_writer.h"
#include "lib/formats/svg_writer.h"
#include "lib/numbertext.h"
#include "lib/pair_order.h"
#include "lib/parse.h"
#include "programs/ponddist/report.h"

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

// Names the broken promise's line, which an inlined abort would not
// (std::source_location is not there for clang 14 with this libstdc++).
void check(bool condition, unsigned line = __builtin_LINE()) {
  if (condition) return;
  (void)std::fprintf(stderr, "map_fuzzer: check at line %u failed\n",
                     line);  // abort follows whatever it says
  std::abort();
}

bool sameDouble(double a, double b) {
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

// The search must give what measuring every pair gives: the same double,
// and the first pair in pair order that gives it.
void checkClosest(const Map& map) {
  const MapClosest closest = findClosest(map);
  const double smallest = calcMin({map});
  check(sameDouble(closest.measured.distance, smallest));
  bool found = false;
  for (const MapPair& pair : MapPairs(map)) {
    if (sameDouble(measureVertex(pair.path, pair.pathLength, pair.vertex).height, smallest)) {
      check(closest.measured.found && closest.measured.pair == pair.index);
      found = true;
      break;
    }
  }
  check(found == closest.measured.found);
}

void checkJson(std::string_view text) {
  std::string out;
  JsonWriter json(out);
  json.beginObject();
  json.key(text);
  json.string(text);
  json.endObject();
  std::string_view rest(out);
  check(!rest.empty() && rest[0] == '{');
  rest.remove_prefix(1);
  const std::optional<std::string> key = readJsonString(rest);
  check(key && !rest.empty() && rest[0] == ':');
  rest.remove_prefix(1);
  const std::optional<std::string> value = readJsonString(rest);
  check(value && rest == "}" && *key == *value && isValidUtf8(*value));
  if (isValidUtf8(text)) check(*value == text);
}

void checkCsv(std::string_view text) {
  std::string out;
  appendCsvField(out, text);
  out += ",-7,";
  appendCsvField(out, text);
  out += "\r\n";
  const auto fields = readCsvRecord(out);
  check(fields && *fields == (std::vector<std::string>{std::string(text), "-7", std::string(text)}));
}

void checkXml(std::string_view text) {
  std::string out;
  SvgWriter svg(out);
  svg.textElement("text", {{"x", std::string(text)}}, text);
  constexpr std::string_view kStart = "<text x=\"", kEnd = "</text>\n";
  std::string_view rest(out);
  check(rest.substr(0, kStart.size()) == kStart && rest.size() >= kStart.size() + kEnd.size());
  rest.remove_prefix(kStart.size());
  const size_t valueEnd = rest.find('"');
  check(valueEnd != std::string_view::npos && rest.substr(valueEnd, 2) == "\">");
  const auto value = readXmlText(rest.substr(0, valueEnd), '"');
  rest.remove_prefix(valueEnd + 2);
  check(rest.substr(rest.size() - kEnd.size()) == kEnd);
  const auto content = readXmlText(rest.substr(0, rest.size() - kEnd.size()), '<');
  check(value && content && *value == *content);
  if (isXmlCharacterData(text)) check(*value == text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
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
    for (const ReadNote& note : notes.list) {
      check(note.line >= 1 && note.column >= 1 && note.column <= static_cast<int64_t>(kMaxLineLength) + 1);
    }
    printMaps(maps);
    char result[kMaxRealTextLength];
    const char* end = writeRealText(result, printTrace(maps));
    check(end <= result + kMaxRealTextLength);
    checkClosest(maps[0]);
    // Every number in a picture is a number: no NaN, no infinity.
    const std::string picture = pondmap::draw::drawMaps(
        {pondmap::MapInput{"fuzz.map", maps[0]}},
        pondmap::draw::DrawRequest{640, 0, std::nullopt, "", std::nullopt, true, true});
    check(picture.find("nan") == std::string::npos && picture.find("inf") == std::string::npos);
  } catch (const FatalStopError& stop) {
    check(!stop.message.empty());
  }
  // The bytes as a file name, as far as one can be long.
  const std::string_view name(reinterpret_cast<const char*>(data), std::min<size_t>(size, 4096));
  checkJson(name);
  checkCsv(name);
  checkXml(name);
  return 0;
}
