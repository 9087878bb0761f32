#include "lib/parse.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <new>
#include <span>

#include "lib/fatal.h"
#include "lib/fields.h"
#include "lib/quote.h"

namespace {

// Stop with "NAME:LINE: " and `text`, for the line the scanner last asked
// for; where the file ended before it, the stop knows the file's last line
// too.
[[noreturn]] void stopAt(const Scanner& scanner, const std::string& text, StopKind kind) {
  const bool ended = scanner.lineNumber() > scanner.linesTaken() && scanner.error() == ScanError::kNone;
  fatalStop(FilePlace{std::string(scanner.name()), scanner.lineNumber(), ended ? scanner.linesTaken() : 0},
            text, kind);
}

// Convert the whole line last taken to a count, named `what` in messages
// ("path count"). A line that was not there counts as empty text, so a
// missing count, too long or unreadable, is reported as a malformed one, on
// purpose: the count is what the reader was after, and a file that ends
// early (or a directory, whose first read fails) is best told by it.
int64_t convertCount(const Scanner& scanner, const char* what, ReadNotes* notes) {
  const std::string_view text = scanner.text();
  const ParsedInt count = parseInt8(text);
  if (notes != nullptr && (count.status != IntStatus::kOk || count.value < 0)) {
    explainBadCount(scanner, what, count, *notes);
  }
  if (count.status != IntStatus::kOk) {
    const bool malformed = count.status == IntStatus::kMalformed;
    stopAt(
        scanner,
        what + (": parsing " + quoted(text)) + ": " + (malformed ? "invalid syntax" : "value out of range"),
        malformed ? StopKind::kBadCount : StopKind::kCountOutOfRange);
  }
  if (count.value < 0) {
    stopAt(scanner, what + (" " + std::to_string(count.value)) + " is negative", StopKind::kNegativeCount);
  }
  return count.value;
}

// Take the next line, keeping it for the notes.
bool takeLine(Scanner& scanner, ReadNotes* notes) {
  if (!scanner.take()) return false;
  if (notes != nullptr) noteLineTaken(scanner, *notes);
  return true;
}

int64_t takeCount(Scanner& scanner, const char* what, ReadNotes* notes) {
  takeLine(scanner, notes);
  return convertCount(scanner, what, notes);
}

void stopOnReadError(const Scanner& scanner) {
  switch (scanner.error()) {
    case ScanError::kNone:
      return;
    case ScanError::kLineTooLong:
      fatalStop(FilePlace{std::string(scanner.name()), scanner.errorLine()}, scanner.errorMessage(),
                StopKind::kLineTooLong);
    case ScanError::kReadFailed:
      // The message names the file; no line of it is at fault.
      fatalStop(scanner.errorMessage(), scanner.lineNumber(), StopKind::kCannotRead);
  }
}

// Cut the line last taken into fields; stop when it has fewer than N.
template <size_t N>
std::array<std::string_view, N> takeFields(const Scanner& scanner, const char* what, ReadNotes* notes) {
  std::array<std::string_view, N> fields;
  const size_t amountFields = splitFields(scanner.text(), fields);
  if (amountFields < N) {
    // A line cut short by a failed read is that failure's doing.
    stopOnReadError(scanner);
    // A tab meant as a separator is the likely cause.
    if (notes != nullptr) noteTabs(scanner, *notes);
    stopAt(scanner,
           what + (" has " + std::to_string(amountFields)) + (amountFields == 1 ? " field" : " fields") +
               ", needs " + std::to_string(N),
           StopKind::kTooFewFields);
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
  if (fd < 0) fatalStop("open " + std::string(name) + ": " + std::strerror(error), 0, StopKind::kCannotOpen);
  return fd;
}

constexpr const char* kPathFieldNames[] = {"start x", "start y", "end x", "end y"};
constexpr const char* kVertexFieldNames[] = {"x", "y"};

std::vector<Coordinate> parseVertices(Scanner& scanner, int64_t amount, ReadNotes* notes) {
  const int64_t countLine = scanner.lineNumber();
  std::vector<Coordinate> vertices(static_cast<size_t>(amount));
  size_t found = 0;
  for (Coordinate& vertex : vertices) {
    if (!takeLine(scanner, notes)) break;
    const auto fields = takeFields<2>(scanner, "vertex line", notes);
    vertex = {valueOf(fields[0]), valueOf(fields[1])};
    if (notes != nullptr) noteFields(scanner, kVertexFieldNames, *notes);
    ++found;
  }
  if (notes != nullptr && found < vertices.size() && scanner.error() == ScanError::kNone) {
    noteShortSection(*notes, countLine, amount, found, "vertices", "read as (0, 0)");
  }
  return vertices;
}

// Read up to `amount` path lines; `amount` is a count as the reader accepts
// it, 0..127. Always returns `amount` paths; those the input ran out before
// stay zero paths.
std::vector<Path> parsePaths(Scanner& scanner, int64_t amount, ReadNotes* notes) {
  CallFrame frame("parsePaths", "");
  const int64_t countLine = scanner.lineNumber();
  std::vector<Path> paths(static_cast<size_t>(amount));
  size_t found = 0;
  for (Path& path : paths) {
    frame.setActivity("path " + std::to_string(found + 1) + " of " + std::to_string(amount));
    if (!takeLine(scanner, notes)) break;
    const auto numbers = takeFields<4>(scanner, "path line", notes);
    path = {{valueOf(numbers[0]), valueOf(numbers[1])}, {valueOf(numbers[2]), valueOf(numbers[3])}};
    if (notes != nullptr) {
      noteFields(scanner, kPathFieldNames, *notes);
      if (!hasLine(path)) notePointPath(scanner, *notes);
    }
    ++found;
  }
  stopOnReadError(scanner);
  if (notes != nullptr && found < paths.size()) {
    noteShortSection(*notes, countLine, amount, found, "paths",
                     "read as paths of length zero from (0, 0) to (0, 0)");
  }
  return paths;
}

// Read up to `amount` pond blocks (0..127, like any count). Always returns
// `amount` ponds; each pond has as many vertices as its count says, (0, 0)
// for those the input ran out before, and ponds the input ran out before
// have none.
std::vector<Pond> parsePonds(Scanner& scanner, int64_t amount, ReadNotes* notes) {
  CallFrame frame("parsePonds", "");
  const int64_t countLine = scanner.lineNumber();
  std::vector<Pond> ponds(static_cast<size_t>(amount));
  size_t found = 0;
  for (Pond& pond : ponds) {
    frame.setActivity("pond " + std::to_string(found + 1) + " of " + std::to_string(amount));
    if (!takeLine(scanner, notes)) break;
    const int64_t amountVertices = convertCount(scanner, "vertex count", notes);
    std::vector<Coordinate> vertices = parseVertices(scanner, amountVertices, notes);
    // Stop while the frame still names this pond: the next take would fail
    // as well, but the report would then blame the pond after it.
    stopOnReadError(scanner);
    pond.vertices = std::move(vertices);
    ++found;
  }
  stopOnReadError(scanner);
  if (notes != nullptr && found < ponds.size()) {
    noteShortSection(*notes, countLine, amount, found, "ponds", "have no vertices");
  }
  return ponds;
}

// Read the map behind `scanner`; running out of memory is a fatal stop that
// names the file.
Map readMap(Scanner& scanner, ReadNotes* notes) {
  try {
    return parseMapLines(scanner, notes);
  } catch (const std::bad_alloc&) {
    // Unwinding has freed the lists of this map, so there is room again
    // for the message.
    fatalStop("out of memory reading " + std::string(scanner.name()), 0, StopKind::kOutOfMemory);
  }
}

}  // namespace

Map parseMap(const std::string& path, ReadNotes* notes) {
  // Messages show the path as given, except for what could act on a
  // terminal (a file name is anybody's text); the call report quotes it.
  const std::string name = escaped(path);
  const std::string quotedPath = quoted(path);
  CallFrame frame("parseMap", "opening " + quotedPath);
  const int fd = openMapFile(path, name);
  frame.setOpenFile(fd);
  frame.setActivity("reading " + quotedPath);
  Scanner scanner(fd, name);
  Map map = readMap(scanner, notes);
  ::close(fd);
  return map;
}

Map parseMapFromDescriptor(int fd, std::string_view name, ReadNotes* notes, Scanner::ReadFunction read) {
  const std::string escapedName = escaped(name);
  CallFrame frame("parseMapFromDescriptor", "reading " + quoted(name));
  Scanner scanner(fd, escapedName, std::move(read));
  return readMap(scanner, notes);
}

Map parseMapLines(Scanner& scanner, ReadNotes* notes) {
  Map map;
  const int64_t amountPaths = takeCount(scanner, "path count", notes);
  map.paths = parsePaths(scanner, amountPaths, notes);
  const int64_t amountPonds = takeCount(scanner, "pond count", notes);
  const int64_t pondCountLine = scanner.lineNumber();
  map.ponds = parsePonds(scanner, amountPonds, notes);
  if (notes != nullptr) {
    explainPointPaths(map, *notes);
    noteNoPair(map, pondCountLine, *notes);
    noteUnreadText(scanner, *notes);
  }
  return map;
}
