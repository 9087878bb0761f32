#include "map_inputs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include "fatal.h"
#include "quote.h"
#include "stop.h"

namespace {

constexpr const char* kStandardInputName = "<stdin>";

bool isFolder(const std::string& file) {
  struct stat status = {};
  return file != "-" && ::stat(file.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The regular files named *.map below `folder`, in byte order of their
// paths; symbolic links are neither followed nor taken.
std::vector<std::string> mapsBelow(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> maps;
  std::error_code error;
  fs::recursive_directory_iterator walk(folder, error);
  for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
    const fs::directory_entry& entry = *walk;
    if (entry.is_symlink(error) || !entry.is_regular_file(error)) continue;
    if (entry.path().extension() == ".map") maps.push_back(entry.path().string());
  }
  if (error) stopPondmap("read " + escaped(folder) + ": " + error.message());
  std::sort(maps.begin(), maps.end());  // std::string compares bytes
  return maps;
}

// The NUL-separated names in `namesFile` ("-": standard input).
std::vector<std::string> namesIn(const std::string& namesFile) {
  std::string bytes;
  if (namesFile == "-") {
    bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::ifstream in(namesFile, std::ios::binary);
    if (!in) stopPondmap("--files0-from: open " + escaped(namesFile) + ": " + std::strerror(errno));
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> names;
  for (size_t start = 0; start < bytes.size();) {
    const size_t end = std::min(bytes.find('\0', start), bytes.size());
    if (end == start) stopPondmap("--files0-from " + escaped(namesFile) + ": an empty file name");
    names.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return names;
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
      const std::vector<std::string> below = mapsBelow(name);
      files.insert(files.end(), below.begin(), below.end());
    } else {
      files.push_back(name);
    }
  }
  if (std::count(files.begin(), files.end(), "-") + (namesFile == "-" ? 1 : 0) > 1) {
    stopPondmap("- (standard input) is given more than once, but can be read only once");
  }
  return files;
}

Map readMapInput(const std::string& file, ReadNotes* notes) {
  if (file == "-") return parseMapFromDescriptor(STDIN_FILENO, kStandardInputName, notes);
  return parseMap(file, notes);
}

MapInputs::MapInputs(std::vector<std::string> files, bool keepGoing)
    : files_(std::move(files)), keepGoing_(keepGoing) {}

std::optional<MapInput> MapInputs::next() {
  if (nextIndex_ == files_.size()) return std::nullopt;
  MapInput input{files_[nextIndex_], {}, nextIndex_, ""};
  ++nextIndex_;
  try {
    input.map = readMapInput(input.file);
  } catch (const FatalStopError& stop) {
    if (!keepGoing_) stopPondmap(stop.text());
    input.error = stop.text();
    ++skipped_;
    // Said at once, so that it stands beside what the map before it gave.
    sayOnStandardError("pondmap: " + input.error + "\n");
  }
  return input;
}

std::vector<MapInput> MapInputs::readAll() {
  std::vector<MapInput> inputs;
  inputs.reserve(files_.size());
  while (std::optional<MapInput> input = next()) {
    if (input->error.empty()) inputs.push_back(std::move(*input));
  }
  return inputs;
}
