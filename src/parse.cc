#include "parse.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <new>

#include "fatal.h"
#include "fields.h"
#include "quote.h"

namespace {

// "PATH:LINE: " for the line the scanner last asked for.
std::string locate(const Scanner& scanner) {
  return std::string(scanner.name()) + ":" + std::to_string(scanner.lineNumber()) + ": ";
}

// Convert the whole line last taken to a count, named `what` in messages
// ("path count"). A line that was not there counts as empty text, so a
// missing count, too long or unreadable, is a malformed one.
int64_t convertCount(const Scanner& scanner, const char* what) {
  const std::string_view text = scanner.text();
  const ParsedInt count = parseInt8(text);
  if (count.status != IntStatus::kOk) {
    fatalStop(locate(scanner) + what + ": parsing " + quoted(text) + ": " +
              (count.status == IntStatus::kMalformed ? "invalid syntax" : "value out of range"));
  }
  if (count.value < 0) {
    fatalStop(locate(scanner) + what + " " + std::to_string(count.value) + " is negative");
  }
  return count.value;
}

int64_t takeCount(Scanner& scanner, const char* what) {
  scanner.take();
  return convertCount(scanner, what);
}

void stopOnReadError(const Scanner& scanner) {
  if (!scanner.error().empty()) fatalStop(scanner.error());
}

// Cut the line last taken into fields; stop when it has fewer than N.
template <size_t N>
std::array<std::string_view, N> takeFields(const Scanner& scanner, const char* what) {
  std::array<std::string_view, N> fields;
  const size_t amountFields = splitFields(scanner.text(), fields);
  if (amountFields < N) {
    // A line cut short by a failed read is that failure's doing.
    stopOnReadError(scanner);
    fatalStop(locate(scanner) + what + " has " + std::to_string(amountFields) +
              (amountFields == 1 ? " field" : " fields") + ", needs " + std::to_string(N));
  }
  return fields;
}

// A coordinate field's value; its status does not matter.
int64_t valueOf(std::string_view field) { return parseInt8(field).value; }

// Open `path` read-only, or stop with "open NAME: reason", NAME being the
// path as messages show it.
int openMapFile(const std::string& path, std::string_view name) {
  // An empty path names no file; the system is not asked.
  int fd = -1;
  int error = ENOENT;
  if (!path.empty()) {
    do {
      fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    error = errno;
  }
  if (fd < 0) fatalStop("open " + std::string(name) + ": " + std::strerror(error));
  return fd;
}

std::vector<Coordinate> parseVertices(Scanner& scanner, int64_t amount) {
  std::vector<Coordinate> vertices(static_cast<size_t>(amount));
  for (Coordinate& vertex : vertices) {
    if (!scanner.take()) break;
    const auto fields = takeFields<2>(scanner, "vertex line");
    vertex = {valueOf(fields[0]), valueOf(fields[1])};
  }
  return vertices;
}

}  // namespace

Map parseMap(const std::string& path) {
  // Messages show the path as given, except for what could act on a
  // terminal (a file name is anybody's text); the call report quotes it.
  const std::string name = escaped(path);
  const std::string quotedPath = quoted(path);
  CallFrame frame("parseMap", "opening " + quotedPath);
  const int fd = openMapFile(path, name);
  frame.setOpenFile(fd);
  frame.setActivity("reading " + quotedPath);
  Scanner scanner(fd, name);
  try {
    Map map = parseMapLines(scanner);
    ::close(fd);
    return map;
  } catch (const std::bad_alloc&) {
    // Unwinding has freed the lists of this map, so there is room again
    // for the message.
    fatalStop("out of memory reading " + name);
  }
}

Map parseMapLines(Scanner& scanner) {
  Map map;
  const int64_t amountPaths = takeCount(scanner, "path count");
  map.paths = parsePaths(scanner, amountPaths);
  const int64_t amountPonds = takeCount(scanner, "pond count");
  map.ponds = parsePonds(scanner, amountPonds);
  return map;
}

std::vector<Path> parsePaths(Scanner& scanner, int64_t amount) {
  CallFrame frame("parsePaths", "");
  std::vector<Path> paths(static_cast<size_t>(amount));
  for (size_t i = 0; i < paths.size(); ++i) {
    frame.setActivity("path " + std::to_string(i + 1) + " of " + std::to_string(amount));
    if (!scanner.take()) break;
    const auto numbers = takeFields<4>(scanner, "path line");
    paths[i] = {{valueOf(numbers[0]), valueOf(numbers[1])}, {valueOf(numbers[2]), valueOf(numbers[3])}};
  }
  stopOnReadError(scanner);
  return paths;
}

std::vector<Pond> parsePonds(Scanner& scanner, int64_t amount) {
  CallFrame frame("parsePonds", "");
  std::vector<Pond> ponds(static_cast<size_t>(amount));
  for (size_t i = 0; i < ponds.size(); ++i) {
    frame.setActivity("pond " + std::to_string(i + 1) + " of " + std::to_string(amount));
    if (!scanner.take()) break;
    const int64_t amountVertices = convertCount(scanner, "vertex count");
    std::vector<Coordinate> vertices = parseVertices(scanner, amountVertices);
    stopOnReadError(scanner);
    ponds[i].vertices = std::move(vertices);
  }
  stopOnReadError(scanner);
  return ponds;
}
