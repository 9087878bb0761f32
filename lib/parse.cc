#include "parse.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <new>
#include <span>

#include "distance.h"
#include "fatal.h"
#include "fields.h"
#include "quote.h"

namespace {

// Stop with "NAME:LINE: " and `text`, for the line the scanner last asked for.
[[noreturn]] void stopAt(const Scanner& scanner, const std::string& text) {
  fatalStop(FilePlace{std::string(scanner.name()), scanner.lineNumber()}, text);
}

// Convert the whole line last taken to a count, named `what` in messages
// ("path count"). A line that was not there counts as empty text, so a
// missing count, too long or unreadable, is reported as a malformed one, on
// purpose: the count is what the reader was after, and a file that ends
// early (or a directory, whose first read fails) is best told by it.
int64_t convertCount(const Scanner& scanner, const char* what) {
  const std::string_view text = scanner.text();
  const ParsedInt count = parseInt8(text);
  if (count.status != IntStatus::kOk) {
    stopAt(scanner, what + (": parsing " + quoted(text)) + ": " +
                        (count.status == IntStatus::kMalformed ? "invalid syntax" : "value out of range"));
  }
  if (count.value < 0) stopAt(scanner, what + (" " + std::to_string(count.value)) + " is negative");
  return count.value;
}

int64_t takeCount(Scanner& scanner, const char* what) {
  scanner.take();
  return convertCount(scanner, what);
}

void stopOnReadError(const Scanner& scanner) {
  switch (scanner.error()) {
    case ScanError::kNone:
      return;
    case ScanError::kLineTooLong:
      fatalStop(FilePlace{std::string(scanner.name()), scanner.errorLine()}, scanner.errorMessage());
    case ScanError::kReadFailed:
      // The message names the file; no line of it is at fault.
      fatalStop(scanner.errorMessage(), scanner.lineNumber());
  }
}

// Cut the line last taken into fields; stop when it has fewer than N.
template <size_t N>
std::array<std::string_view, N> takeFields(const Scanner& scanner, const char* what) {
  std::array<std::string_view, N> fields;
  const size_t amountFields = splitFields(scanner.text(), fields);
  if (amountFields < N) {
    // A line cut short by a failed read is that failure's doing.
    stopOnReadError(scanner);
    stopAt(scanner, what + (" has " + std::to_string(amountFields)) +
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

// Notes on what the reading of a path or vertex line changes: the fields
// read (named in `names`, in order) and the fields ignored after them.
void noteFields(const Scanner& scanner, std::span<const char* const> names, ReadNotes& notes) {
  const std::string_view line = scanner.text();
  std::array<std::string_view, 5> fields;  // the read ones and the first extra
  const size_t amountFields = splitFields(line, std::span(fields).first(names.size() + 1));
  const auto columnOf = [&](std::string_view field) { return 1 + (field.data() - line.data()); };
  const auto note = [&](std::string_view field, std::string text) {
    notes.push_back({scanner.lineNumber(), columnOf(field), std::move(text)});
  };
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string_view field = fields[i];
    const ParsedInt parsed = parseInt8(field);
    std::string text = names[i];
    text += ": ";
    if (field.empty()) {
      text += "empty field (two spaces in a row, or a space at the start or end of the line)";
    } else if (field.find('\t') != std::string_view::npos) {
      text += quoted(field);
      text += " holds a tab, which does not separate fields";
    } else if (parsed.status == IntStatus::kMalformed) {
      text += quoted(field);
      text += " is not an integer";
    } else if (parsed.status == IntStatus::kOutOfRange) {
      text += quoted(field);
      text += " is out of range -128..127";
    } else {
      continue;  // read as written
    }
    text += "; read as ";
    text += std::to_string(parsed.value);
    if (field.empty()) text += ", and the fields after it shift by one";
    note(field, std::move(text));
  }
  if (amountFields > names.size()) {
    const size_t extra = amountFields - names.size();
    note(fields[names.size()],
         std::to_string(extra) + (extra == 1 ? " extra field" : " extra fields") + " ignored");
  }
}

// The note for a section that ends before its count is reached, at the line
// of the count.
void noteShortSection(ReadNotes& notes, int64_t countLine, int64_t amount, size_t found, const char* things,
                      const char* missingReadAs) {
  notes.push_back({countLine, 1,
                   std::to_string(amount) + " " + things + " announced, " + std::to_string(found) +
                       " found before the end of the file: the missing " +
                       std::to_string(static_cast<size_t>(amount) - found) + " " + missingReadAs});
}

// How far past the last announced vertex the check looks for text that
// the reading never gets to: enough for any honest file, and a bound for an
// endless one (a FIFO fed by `yes`).
constexpr size_t kTailLimit = size_t{1} << 20;

// Note the first text past the last announced vertex, which is never read.
void noteUnreadText(Scanner& scanner, ReadNotes& notes) {
  const ScanTail tail = scanner.scanTail(kTailLimit);
  if (tail.kind == ScanTail::Kind::kText) {
    notes.push_back({tail.line, 1, "text after the last announced vertex is never read"});
  } else if (tail.kind == ScanTail::Kind::kLimitReached) {
    notes.push_back({tail.line, 1, "stopped looking for text after the map 1 MiB past its end"});
  }
}

constexpr std::string_view kPointPathNote = "path of length zero: it has no line";

// Complete each note on a path of length zero with what the map makes of
// it. Path i is read from line i + 2, after the path count.
void explainPointPaths(const Map& map, ReadNotes& notes) {
  for (ReadNote& note : notes) {
    if (note.text != kPointPathNote) continue;
    switch (resultOfPointPath(map.paths[static_cast<size_t>(note.line - 2)], map.ponds)) {
      case PointPathResult::kNaN:
        note.text += ", so its distances are NaN, and so is the result";
        break;
      case PointPathResult::kZero:
        note.text += ", but every vertex lies on its point and measures 0";
        break;
      case PointPathResult::kNothingMeasured:
        note.text += ", but the map has no vertex to measure against it";
        break;
    }
  }
}

constexpr const char* kPathFieldNames[] = {"start x", "start y", "end x", "end y"};
constexpr const char* kVertexFieldNames[] = {"x", "y"};

std::vector<Coordinate> parseVertices(Scanner& scanner, int64_t amount, ReadNotes* notes) {
  const int64_t countLine = scanner.lineNumber();
  std::vector<Coordinate> vertices(static_cast<size_t>(amount));
  size_t found = 0;
  for (Coordinate& vertex : vertices) {
    if (!scanner.take()) break;
    const auto fields = takeFields<2>(scanner, "vertex line");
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
    if (!scanner.take()) break;
    const auto numbers = takeFields<4>(scanner, "path line");
    path = {{valueOf(numbers[0]), valueOf(numbers[1])}, {valueOf(numbers[2]), valueOf(numbers[3])}};
    if (notes != nullptr) {
      noteFields(scanner, kPathFieldNames, *notes);
      // What it gives is told once the ponds are read (explainPointPaths).
      if (path.start == path.end) notes->push_back({scanner.lineNumber(), 1, std::string(kPointPathNote)});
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
    if (!scanner.take()) break;
    const int64_t amountVertices = convertCount(scanner, "vertex count");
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
    fatalStop("out of memory reading " + std::string(scanner.name()));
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

Map parseMapFromDescriptor(int fd, std::string_view name, ReadNotes* notes) {
  const std::string shownName = escaped(name);
  CallFrame frame("parseMapFromDescriptor", "reading " + quoted(name));
  Scanner scanner(fd, shownName);
  return readMap(scanner, notes);
}

Map parseMapLines(Scanner& scanner, ReadNotes* notes) {
  Map map;
  const int64_t amountPaths = takeCount(scanner, "path count");
  map.paths = parsePaths(scanner, amountPaths, notes);
  const int64_t amountPonds = takeCount(scanner, "pond count");
  map.ponds = parsePonds(scanner, amountPonds, notes);
  if (notes != nullptr) {
    explainPointPaths(map, *notes);
    noteUnreadText(scanner, *notes);
  }
  return map;
}
