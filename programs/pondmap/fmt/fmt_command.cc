#include "fmt_command.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "fatal.h"
#include "map_inputs.h"
#include "map_reading.h"
#include "numbertext.h"
#include "output_file.h"
#include "output_target.h"
#include "quote.h"
#include "stop.h"

namespace {

// "dropped 3 lines after the last vertex, 2 extra fields", or nothing.
std::string droppedText(const MapReading& read) {
  const size_t lines = read.linesAfter;
  int64_t fields = 0;
  for (const ReadNote& note : read.notes.list) {
    if (note.kind == NoteKind::kExtraFields) fields += note.amount;
  }
  std::string text;
  if (lines > 0 || !read.wholeFile) {
    text = joined({read.wholeFile ? "" : "more than ", std::to_string(lines), lines == 1 ? " line" : " lines",
                   " after the last vertex"});
  }
  if (fields > 0) {
    text += text.empty() ? "" : ", ";
    text += std::to_string(fields) + (fields == 1 ? " extra field" : " extra fields");
  }
  return text.empty() ? text : "dropped " + text;
}

// Why `file` cannot be rewritten in place, or nothing: only a regular file
// can (a FIFO would wait for a reader, and a descriptor of ours, such as
// /dev/fd/3, is no name of a file to replace).
std::optional<std::string> whyNotInPlace(const std::string& file) {
  int error = 0;
  const OutputTarget target = outputTargetOf(file, error);
  if (error != 0) return joined({"write ", escaped(file), ": ", std::strerror(error)});
  if (target.kind == TargetKind::kDescriptor) {
    return joined({"fmt -i: ", escaped(file),
                   " is a descriptor of this process, not a file's name; give the "
                   "file's own name"});
  }
  struct stat status = {};
  if (::stat(target.path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    return joined({"fmt -i: ", escaped(file), " is not a regular file; -i rewrites regular files only"});
  }
  return std::nullopt;
}

// One file: 0, 1 (--check, not canonical) or 2 (cannot be read).
int formatOne(const std::string& file, const FmtRequest& request, BufferedOutput& out) {
  MapReading read;
  try {
    if (request.inPlace) {
      if (const std::optional<std::string> why = whyNotInPlace(file)) throw UnreadableFile{*why};
    }
    read = readForFormatting(file);
  } catch (const UnreadableFile& failure) {
    if (!request.inPlace && !request.check) stopPondmap(failure.message);
    sayOnStandardError("pondmap: " + failure.message + "\n");
    return kFatalExitStatus;
  }
  const std::string canonical = canonicalText(read.map);
  if (request.check) {
    if (read.holdsExactly(canonical)) return 0;
    sayOnStandardError("would reformat " + shownName(file) + "\n");
    return 1;
  }
  if (!request.inPlace) {
    out.write(canonical);
  } else if (!read.holdsExactly(canonical)) {
    OutputFile(file).commit(canonical);  // a file already canonical is left as it is
  }
  // Said once it is done: a rewrite that fails has dropped nothing.
  const std::string dropped = droppedText(read);
  if (!dropped.empty() && !request.quiet) sayOnStandardError(shownName(file) + ": " + dropped + "\n");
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
