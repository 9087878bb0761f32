#include "common/map_inputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/failure.h"
#include "lib/fatal.h"
#include "lib/quote.h"

namespace pondmap {

namespace {

constexpr const char* kStandardInputName = "<stdin>";

bool isFolder(const std::string& file) {
  struct stat status = {};
  return file != "-" && ::stat(file.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Add the regular files named *.map below `folder` to `maps`; symbolic
// links are neither followed nor taken. A folder that cannot be listed is
// added itself, so that reading it fails with what stopped the listing,
// in its place among the maps.
void addMapsBelow(const std::filesystem::path& folder, std::vector<std::string>& maps) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::directory_iterator list(folder, error);
  for (; !error && list != fs::directory_iterator(); list.increment(error)) {
    const fs::directory_entry& entry = *list;
    std::error_code kindError;
    if (entry.is_symlink(kindError)) continue;
    if (entry.is_directory(kindError)) {
      addMapsBelow(entry.path(), maps);
    } else if (entry.is_regular_file(kindError) && entry.path().extension() == ".map") {
      maps.push_back(entry.path().string());
    }
  }
  if (error) maps.push_back(folder.string());
}

// The NUL-separated names in `namesFile` ("-": standard input).
std::vector<std::string> namesIn(const std::string& namesFile) {
  const bool standardInput = namesFile == "-";
  const int fd = standardInput ? STDIN_FILENO : ::open(namesFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    throw PondmapFailure("--files0-from: open " + escaped(namesFile) + ": " + std::strerror(error), error);
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      bytes.append(buffer, static_cast<size_t>(got));
    } else if (got == 0) {
      break;
    } else if (errno != EINTR) {
      const int error = errno;
      throw PondmapFailure("--files0-from: read " + shownName(namesFile) + ": " + std::strerror(error),
                           error);
    }
  }
  if (!standardInput) ::close(fd);
  std::vector<std::string> names;
  for (size_t start = 0; start < bytes.size();) {
    const size_t end = std::min(bytes.find('\0', start), bytes.size());
    if (end == start) throw PondmapFailure("--files0-from " + escaped(namesFile) + ": an empty file name");
    names.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// Why the folder `folder`, which is in the list because it could not be
// listed or holds no map, cannot be read as one.
[[noreturn]] void failOnFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::directory_iterator list(folder, error);
  for (; !error && list != std::filesystem::directory_iterator(); list.increment(error)) {
  }
  throw FatalStopError{
      "read " + escaped(folder) + ": " + (error ? error.message() : "no file named *.map in it"), "", 0,
      StopKind::kCannotRead};
}

}  // namespace

std::string nameOfInput(const std::string& file) { return file == "-" ? kStandardInputName : file; }

std::string shownName(const std::string& file) { return file == "-" ? kStandardInputName : escaped(file); }

std::vector<std::string> mapFilesOf(const std::vector<std::string>& arguments,
                                    const std::optional<std::string>& namesFile) {
  const std::vector<std::string> named = namesFile ? namesIn(*namesFile) : arguments;
  std::vector<std::string> files;
  for (const std::string& name : named) {
    if (isFolder(name)) {
      std::vector<std::string> below;
      addMapsBelow(name, below);
      // A folder of no maps is no map read: it stands in the list, and
      // reading it says so.
      if (below.empty()) below.push_back(name);
      std::sort(below.begin(), below.end());  // std::string compares bytes
      files.insert(files.end(), below.begin(), below.end());
    } else {
      files.push_back(name);
    }
  }
  if (std::count(files.begin(), files.end(), "-") + (namesFile == "-" ? 1 : 0) > 1) {
    throw PondmapFailure("- (standard input) is given more than once, but can be read only once");
  }
  return files;
}

Map readMapInput(const std::string& file, ReadNotes* notes) {
  if (file == "-") return parseMapFromDescriptor(STDIN_FILENO, kStandardInputName, notes);
  if (isFolder(file)) failOnFolder(file);
  return parseMap(file, notes);
}

Map readMapBytes(std::string_view bytes, std::string_view name, ReadNotes* notes) {
  size_t offset = 0;
  const auto readMemory = [bytes, &offset](int /*fd*/, void* buffer, size_t count) -> ssize_t {
    const size_t amount = std::min(count, bytes.size() - offset);
    std::memcpy(buffer, bytes.data() + offset, amount);
    offset += amount;
    return static_cast<ssize_t>(amount);
  };
  return parseMapFromDescriptor(-1, name, notes, readMemory);
}

MapInputs::MapInputs(std::vector<std::string> files, bool keepGoing, Report& report)
    : files_(std::move(files)), keepGoing_(keepGoing), report_(&report) {}

MapInputs::MapInputs(std::vector<std::string> names, std::vector<std::string_view> bytes, bool keepGoing,
                     Report& report)
    : files_(std::move(names)), bytes_(std::move(bytes)), keepGoing_(keepGoing), report_(&report) {}

std::optional<MapInput> MapInputs::next() {
  if (nextIndex_ == files_.size()) return std::nullopt;
  MapInput input{files_[nextIndex_], {}, nextIndex_, ""};
  ++nextIndex_;
  try {
    input.map = bytes_.empty() ? readMapInput(input.file) : readMapBytes(bytes_[input.index], input.file);
  } catch (const FatalStopError& stop) {
    input.error = stop.placedText();
    ++skipped_;
    // With keep-going said at once, so that it stands beside what the map
    // before it gave; without, the caller ends the run with it.
    if (keepGoing_) report_->failure(input.error);
  }
  return input;
}

std::vector<MapInput> MapInputs::readAll() {
  std::vector<MapInput> inputs;
  inputs.reserve(files_.size());
  while (std::optional<MapInput> input = next()) {
    if (input->error.empty()) {
      inputs.push_back(std::move(*input));
    } else if (!keepGoing_) {
      throw PondmapFailure(input->error);
    }
  }
  return inputs;
}

}  // namespace pondmap
