#include "export/dataset_files.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "common/failure.h"
#include "common/output_file.h"
#include "common/temporary_files.h"
#include "lib/numbertext.h"
#include "lib/output.h"
#include "lib/quote.h"

namespace pondmap::export_ {

namespace {

// What a file replaced is kept as in the scratch folder until every new
// file has its place: a second name of it, to give back on a failure.
constexpr std::string_view kKeptPrefix = ".pondmap-old-";

void syncFile(const std::string& path, const std::string& output) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) failWriting(output, std::strerror(errno));
  ::close(fd);
}

// Give the file at `made` the mode, owner and group of `existing` where
// that is there, as a file replaced keeps them.
void keepModeOf(const struct stat& existing, const std::string& made, const std::string& output) {
  if (::chown(made.c_str(), existing.st_uid, existing.st_gid) != 0) {
    // Where the file system keeps no owners of its own (or maps them), the
    // owner it gives is the one there is.
  }
  if (::chmod(made.c_str(), existing.st_mode & 07777) != 0) failWriting(output, std::strerror(errno));
}

// A file of a dataset to be placed, and what stands at its place now.
struct Move {
  std::string name;
  std::optional<struct stat> existing;
};

std::optional<struct stat> statusOf(const std::string& path) {
  struct stat status = {};
  if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
  return status;
}

// The stem of a dataset's main file: its name without the format's own
// extension ("lake.2024" of "lake.2024.shp"), or nothing for another file.
std::optional<std::string> stemOf(const std::string& name, const GdalFormat& format) {
  const std::string& own = format.extensions.front();
  if (name.size() <= own.size() || !name.ends_with(own)) return std::nullopt;
  return name.substr(0, name.size() - own.size());
}

// The main file of the dataset that `name`, one of `names`, belongs to:
// the one whose stem its name begins with, before a dot.
std::string mainFileOf(const std::string& name, const std::vector<std::string>& names,
                       const GdalFormat& format) {
  std::string main = name;
  size_t longest = 0;
  for (const std::string& other : names) {
    const std::optional<std::string> stem = stemOf(other, format);
    if (stem && stem->size() > longest && name.starts_with(*stem + ".")) {
      main = other;
      longest = stem->size();
    }
  }
  return main;
}

// Stop unless the file at `path`, where there is one, is one a dataset of
// several files may replace: a regular file of its own that we may write.
void refuseToReplace(const std::string& path, const struct stat& status, const std::string& output) {
  if (!S_ISREG(status.st_mode) || status.st_nlink > 1) {
    failWriting(output, escaped(path) +
                            " is not a regular file of its own (a link, a device, a file of other names); "
                            "a dataset of several files replaces only those");
  }
  if (::access(path.c_str(), W_OK) != 0)
    failWriting(output, joined({escaped(path), ": ", std::strerror(errno)}));
}

std::vector<Move> movesOf(const Scratch& scratch, const std::string& folder, const GdalFormat& format,
                          const std::vector<std::string>& maps, const std::string& output) {
  std::vector<Move> moves;
  const std::vector<std::string> names = scratch.files();
  for (const std::string& name : names) {
    const std::string path = folder + name;
    if (const std::optional<std::string> map = mapNamedBy(path, maps)) {
      failWriting(output, joined({format.driver, " would also write ", escaped(path), ", the map ",
                                  *map == "-" ? "given on standard input" : escaped(*map) + " given to read",
                                  "; nothing written"}));
    }
    const std::optional<struct stat> existing = statusOf(path);
    if (existing) {
      refuseToReplace(path, *existing, output);
      const std::string main = mainFileOf(name, names, format);
      if (name != main && !statusOf(folder + main)) {
        failWriting(output, joined({escaped(path), " is there, and no part of an earlier ", escaped(main),
                                    "; nothing written"}));
      }
    }
    moves.push_back({name, existing});
  }
  return moves;
}

// The files of the datasets replaced that the new ones lack (a .prj where
// the new data has no CRS): they go with the old dataset.
std::vector<std::string> staleFilesOf(const std::vector<Move>& moves, const std::string& folder,
                                      const GdalFormat& format, const std::string& output) {
  std::vector<std::string> stale;
  const auto made = [&moves](const std::string& name) {
    return std::any_of(moves.begin(), moves.end(), [&name](const Move& move) { return move.name == name; });
  };
  for (const Move& move : moves) {
    const std::optional<std::string> stem = stemOf(move.name, format);
    if (!move.existing || !stem) continue;
    for (const std::string& companion : format.companions) {
      const std::string name = *stem + companion;
      const std::optional<struct stat> there = statusOf(folder + name);
      if (!there || made(name)) continue;
      refuseToReplace(folder + name, *there, output);
      stale.push_back(name);
    }
  }
  return stale;
}

// The placing itself, undone on a failure: files replaced get their second
// name in the scratch folder first.
class Placing {
 public:
  Placing(const Scratch& scratch, std::string folder, std::string output)
      : scratch_(scratch), folder_(std::move(folder)), output_(std::move(output)) {}

  void keepOldFile(const std::string& name) {
    if (::link((folder_ + name).c_str(), keptPath(name).c_str()) != 0) fail(errno);
    kept_.push_back(name);
  }

  void placeFile(const Move& move) {
    const std::string made = scratch_.path() + "/" + move.name;
    if (move.existing) keepModeOf(*move.existing, made, output_);
    if (::rename(made.c_str(), (folder_ + move.name).c_str()) != 0) fail(errno);
    moved_.push_back(move);
  }

  void removeStaleFile(const std::string& name) {
    if (::unlink((folder_ + name).c_str()) != 0) fail(errno);
    removed_.push_back(name);
  }

 private:
  std::string keptPath(const std::string& name) const {
    return joined({scratch_.path(), "/", kKeptPrefix, name});
  }

  // Everything back as it was, then stop.
  [[noreturn]] void fail(int error) {
    for (const std::string& name : removed_) (void)::rename(keptPath(name).c_str(), (folder_ + name).c_str());
    for (auto move = moved_.rbegin(); move != moved_.rend(); ++move) {
      const std::string path = folder_ + move->name;
      if (move->existing) {
        (void)::rename(keptPath(move->name).c_str(), path.c_str());
      } else {
        (void)::unlink(path.c_str());
      }
    }
    failWriting(output_, std::strerror(error));
  }

  const Scratch& scratch_;
  std::string folder_, output_;
  std::vector<std::string> kept_, removed_;
  std::vector<Move> moved_;
};

}  // namespace

void failWriting(const std::string& output, std::string_view why) {
  throw PondmapFailure(joined({"write ", escaped(output), ": ", why}));
}

Scratch::Scratch(const std::string& folder, const std::string& output)
    : path_(folder + ".pondmap-XXXXXX"), output_(output), shownFolder_(folder) {
  if (path_.size() >= PATH_MAX) failWriting(output, std::strerror(ENAMETOOLONG));
  const HeldEndings held;
  if (::mkdtemp(path_.data()) == nullptr) failWriting(output, std::strerror(errno));
  rememberTemporaryFile(path_, true);
}

Scratch::~Scratch() {
  if (kept_) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
  forgetTemporaryFile();
}

std::vector<std::string> Scratch::files() const {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(path_, error)) {
    std::string name = entry.path().filename().string();
    if (!name.starts_with(kKeptPrefix)) names.push_back(std::move(name));
  }
  if (error) failWriting(output_, error.message());
  std::sort(names.begin(), names.end());
  return names;
}

void Scratch::copyIn(const std::string& from, const std::string& name) const {
  std::error_code error;
  std::filesystem::copy_file(from, path_ + "/" + name, error);
  if (error) failWriting(output_, joined({"copy ", escaped(from), ": ", error.message()}));
}

std::string Scratch::shownWithout(std::string_view message) const {
  std::string shown(message);
  const std::string hidden = path_ + "/";
  for (size_t at = shown.find(hidden); at != std::string::npos; at = shown.find(hidden, at)) {
    shown.replace(at, hidden.size(), shownFolder_);
    at += shownFolder_.size();
  }
  return shown;
}

void Scratch::becomeFolder(const std::string& folder) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  const HeldEndings held;
  if (::chmod(path_.c_str(), 0777 & ~mask) != 0 || ::rename(path_.c_str(), folder.c_str()) != 0)
    failWriting(output_, std::strerror(errno));
  kept_ = true;
  forgetTemporaryFile();
}

void placeSingleFile(const Scratch& scratch, const std::string& name, const OutputTarget& target,
                     const std::string& output) {
  const std::string made = scratch.path() + "/" + name;
  if (target.kind == TargetKind::kReplace) {
    if (const std::optional<struct stat> existing = statusOf(target.path))
      keepModeOf(*existing, made, output);
    syncFile(made, output);
    if (::rename(made.c_str(), target.path.c_str()) != 0) failWriting(output, std::strerror(errno));
    return;
  }
  // Written through, as any -o writes such a target.
  OutputFile file(output);
  const int fd = ::open(made.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) failWriting(output, std::strerror(errno));
  char buffer[65536];
  ssize_t got = 0;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0) file.addContent({buffer, static_cast<size_t>(got)});
  if (got < 0) failWriting(output, std::strerror(errno));
  ::close(fd);
  file.commit();
}

void placeDatasetFiles(const Scratch& scratch, const std::string& folder, const GdalFormat& format,
                       const std::vector<MapInput>& inputs) {
  const std::string& output = scratch.output();
  std::vector<std::string> maps;
  maps.reserve(inputs.size());
  for (const MapInput& input : inputs) maps.push_back(input.file);
  const std::vector<Move> moves = movesOf(scratch, folder, format, maps, output);
  const std::vector<std::string> stale = staleFilesOf(moves, folder, format, output);
  for (const Move& move : moves) syncFile(scratch.path() + "/" + move.name, output);
  // No signal between the first file placed and the last.
  const HeldEndings held;
  Placing placing(scratch, folder, output);
  for (const Move& move : moves) {
    if (move.existing) placing.keepOldFile(move.name);
  }
  for (const std::string& name : stale) placing.keepOldFile(name);
  for (const Move& move : moves) placing.placeFile(move);
  for (const std::string& name : stale) placing.removeStaleFile(name);
}

}  // namespace pondmap::export_
