#include "output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "numbertext.h"
#include "output.h"
#include "quote.h"
#include "stop.h"

namespace {

// The folder part of `path`, with its slash: "" for a bare name.
std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// N where `path` is `prefix` followed by the decimal number N; else -1.
int numberAfter(const std::string& path, std::string_view prefix) {
  if (path.size() <= prefix.size() || path.size() > prefix.size() + 6 ||
      path.compare(0, prefix.size(), prefix) != 0) {
    return -1;
  }
  if (path.find_first_not_of("0123456789", prefix.size()) != std::string::npos) return -1;
  return std::stoi(path.substr(prefix.size()));
}

// The descriptor that `path` names, if it names one of this process's own
// (/dev/stdout, /dev/fd/N, /proc/self/fd/N, through links or not): writing
// there must go through that descriptor, with the offset and the append
// mode the caller set up, and never reopen or replace the file behind it.
int descriptorNamed(std::string path) {
  const std::string self = "/proc/" + std::to_string(::getpid()) + "/fd/";
  for (int hop = 0; hop < 40; ++hop) {
    if (path == "/dev/stdin") return STDIN_FILENO;
    if (path == "/dev/stdout") return STDOUT_FILENO;
    if (path == "/dev/stderr") return STDERR_FILENO;
    for (const std::string_view prefix :
         {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"), std::string_view(self)}) {
      if (const int fd = numberAfter(path, prefix); fd >= 0) return fd;
    }
    char link[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), link, sizeof link - 1);
    if (length < 0) return -1;  // not a link (or not there): no descriptor of ours
    const std::string_view text(link, static_cast<size_t>(length));
    path = text[0] == '/' ? std::string(text) : joined({folderOf(path), text});
  }
  return -1;
}

// The file that `path` finally names, symbolic links followed; `path`
// itself where it does not exist yet.
std::string resolvedTarget(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
  return path;
}

}  // namespace

void refuseMapAsOutput(std::string_view option, const std::string& output,
                       const std::vector<std::string>& maps) {
  struct stat target = {};
  if (output == "-" || ::stat(output.c_str(), &target) != 0) return;  // nothing there to destroy
  for (const std::string& map : maps) {
    struct stat input = {};
    if (map == "-" || ::stat(map.c_str(), &input) != 0) continue;
    if (input.st_dev == target.st_dev && input.st_ino == target.st_ino) {
      stopPondmap(std::string(option) + " " + escaped(output) + " is the map " + escaped(map) +
                  " given to read; writing there would destroy it");
    }
  }
}

OutputFile::OutputFile(const std::string& path) : path_(path), target_(resolvedTarget(path)) {
  if (const int own = descriptorNamed(path); own >= 0) {
    fd_ = ::fcntl(own, F_DUPFD_CLOEXEC, 0);
    if (fd_ < 0) fail(errno);
    return;
  }
  struct stat existing = {};
  const bool exists = ::stat(target_.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) {
    // A FIFO, a terminal, a device: write into it as it is.
    do {
      fd_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) fail(errno);
    return;
  }
  // A short name in the target's folder, whatever the target's own length.
  temporary_ = folderOf(target_) + ".pondmap-XXXXXX";
  if (temporary_.size() >= PATH_MAX) fail(ENAMETOOLONG);
  {
    const HeldSignals held;
    fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd_ < 0) fail(errno);
    removeOnStop(temporary_);  // the name mkostemp chose
  }
  // mkostemp makes the file private: give it the mode (and where we may,
  // the owner) of the file it replaces, or what a new file gets here.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (exists && ::fchown(fd_, existing.st_uid, existing.st_gid) != 0) {
    // Only the owner or root may give a file away; the mode still holds.
  }
  if (::fchmod(fd_, exists ? existing.st_mode & 07777 : 0666 & ~mask) != 0) fail(errno);
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    forgetTemporaryFile();
  }
}

void OutputFile::commit(std::string_view bytes) {
  int error = writeAll(fd_, bytes);
  if (error == 0 && !temporary_.empty() && ::fsync(fd_) != 0) error = errno;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) fail(error);
  if (temporary_.empty()) return;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) fail(errno);
  temporary_.clear();
  forgetTemporaryFile();
}

void OutputFile::fail(int error) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // stopPondmap removes the temporary file.
  stopPondmap("write " + escaped(path_) + ": " + std::strerror(error));
}
