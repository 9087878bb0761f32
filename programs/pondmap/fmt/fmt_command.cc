#include "fmt_command.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

#include "fatal.h"
#include "map_inputs.h"
#include "numbertext.h"
#include "output.h"
#include "output_file.h"
#include "quote.h"
#include "stop.h"

namespace {

// A map file's bytes and what reading them gives.
struct ReadFile {
  std::string bytes;
  Map map;
  ReadNotes notes;
};

// A file fmt cannot read, with the message that says why: fmt's own
// failures (to open or copy the file) or the reader's, as ponddist says it.
struct UnreadableFile {
  std::string message;
};

std::string bytesOf(const std::string& file) {
  if (file == "-") return {std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  std::ifstream in(file, std::ios::binary);
  if (!in) throw UnreadableFile{"open " + escaped(file) + ": " + std::strerror(errno)};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Read the bytes with the library's one reader, from an anonymous file in
// memory, so that standard input reads as any file does.
ReadFile readFile(const std::string& file) {
  ReadFile read{bytesOf(file), {}, {}};
  const int fd = ::memfd_create("pondmap-fmt", MFD_CLOEXEC);
  if (fd < 0 || writeAll(fd, read.bytes) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
    if (fd >= 0) ::close(fd);
    throw UnreadableFile{"read " + shownName(file) + ": " + std::strerror(errno)};
  }
  try {
    read.map = parseMapFromDescriptor(fd, nameOfInput(file), &read.notes);
  } catch (const FatalStopError& stop) {
    ::close(fd);
    throw UnreadableFile{stop.text()};
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  return read;
}

size_t linesIn(std::string_view bytes) {
  return static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) +
         (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
}

// "dropped 3 lines after the last vertex, 2 extra fields", or nothing.
std::string droppedText(const ReadFile& read) {
  const size_t lines = linesIn(read.bytes) - std::min(linesIn(read.bytes), read.notes.lines.size());
  int64_t fields = 0;
  for (const ReadNote& note : read.notes.list) {
    if (note.kind == NoteKind::kExtraFields) fields += note.amount;
  }
  std::string text;
  if (lines > 0) text = std::to_string(lines) + (lines == 1 ? " line" : " lines") + " after the last vertex";
  if (fields > 0) {
    text += text.empty() ? "" : ", ";
    text += std::to_string(fields) + (fields == 1 ? " extra field" : " extra fields");
  }
  return text.empty() ? text : "dropped " + text;
}

// One file: 0, 1 (--check, not canonical) or 2 (cannot be read).
int formatOne(const std::string& file, const FmtRequest& request, BufferedOutput& out) {
  ReadFile read;
  try {
    read = readFile(file);
  } catch (const UnreadableFile& failure) {
    if (!request.inPlace && !request.check) stopPondmap(failure.message);
    sayOnStandardError("pondmap: " + failure.message + "\n");
    return kFatalExitStatus;
  }
  const std::string canonical = canonicalText(read.map);
  if (request.check) {
    if (canonical == read.bytes) return 0;
    sayOnStandardError("would reformat " + shownName(file) + "\n");
    return 1;
  }
  const std::string dropped = droppedText(read);
  if (!dropped.empty() && !request.quiet) sayOnStandardError(shownName(file) + ": " + dropped + "\n");
  if (!request.inPlace) {
    out.write(canonical);
  } else if (canonical != read.bytes) {
    OutputFile(file).commit(canonical);  // a file already canonical is left as it is
  }
  return 0;
}

}  // namespace

std::string canonicalText(const Map& map) {
  std::string text;
  const auto point = [&text](const Coordinate& at) {
    appendInteger(text, at.x);
    text += ' ';
    appendInteger(text, at.y);
  };
  appendInteger(text, static_cast<int64_t>(map.paths.size()));
  text += '\n';
  for (const Path& path : map.paths) {
    point(path.start);
    text += ' ';
    point(path.end);
    text += '\n';
  }
  appendInteger(text, static_cast<int64_t>(map.ponds.size()));
  text += '\n';
  for (const Pond& pond : map.ponds) {
    appendInteger(text, static_cast<int64_t>(pond.vertices.size()));
    text += '\n';
    for (const Coordinate& vertex : pond.vertices) {
      point(vertex);
      text += '\n';
    }
  }
  return text;
}

int formatMaps(const std::vector<std::string>& files, const FmtRequest& request, BufferedOutput& out) {
  if (!request.inPlace && !request.check && files.size() > 1) {
    stopPondmap(
        "fmt writes one map to standard output, where several would run together; give one map, or -i "
        "to rewrite each file in place");
  }
  if (request.inPlace && std::find(files.begin(), files.end(), "-") != files.end()) {
    stopPondmap("fmt -i: - (standard input) cannot be rewritten in place");
  }
  int status = 0;
  for (const std::string& file : files) status = std::max(status, formatOne(file, request, out));
  out.flush();
  return status;
}
