#include "common/output_target.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include "common/failure.h"
#include "lib/numbertext.h"
#include "lib/quote.h"

namespace pondmap {

namespace {

// As the kernel gives up on a chain of links (SYMLOOP_MAX on Linux).
constexpr int kMostLinksFollowed = 40;

// N where `path` is `prefix` followed by the decimal number N; else -1.
int numberAfter(const std::string& path, std::string_view prefix) {
  if (path.size() <= prefix.size() || path.size() > prefix.size() + 6 ||
      path.compare(0, prefix.size(), prefix) != 0) {
    return -1;
  }
  if (path.find_first_not_of("0123456789", prefix.size()) != std::string::npos) return -1;
  return std::stoi(path.substr(prefix.size()));
}

// The descriptor that `path` names without links, if it names one of this
// process's own: /dev/stdout, /dev/fd/N, /proc/self/fd/N.
int descriptorOf(const std::string& path) {
  if (path == "/dev/stdin") return STDIN_FILENO;
  if (path == "/dev/stdout") return STDOUT_FILENO;
  if (path == "/dev/stderr") return STDERR_FILENO;
  const std::string self = "/proc/" + std::to_string(::getpid()) + "/fd/";
  for (const std::string_view prefix :
       {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"), std::string_view(self)}) {
    if (const int fd = numberAfter(path, prefix); fd >= 0) return fd;
  }
  return -1;
}

// Where the link at `path` points, or nothing where `path` is no link.
bool readLink(const std::string& path, std::string& next) {
  char link[PATH_MAX];
  const ssize_t length = ::readlink(path.c_str(), link, sizeof link - 1);
  if (length < 0) return false;
  const std::string_view text(link, static_cast<size_t>(length));
  next = !text.empty() && text[0] == '/' ? std::string(text) : joined({folderOf(path), text});
  return true;
}

bool isMemberOf(gid_t group) {
  if (group == ::getegid()) return true;
  gid_t groups[NGROUPS_MAX];
  const int amount = ::getgroups(NGROUPS_MAX, groups);
  return amount > 0 && std::find(groups, groups + amount, group) != groups + amount;
}

// Whether a new file put in place of `existing` can have everything of it
// that a replacement could lose: its owner and group, its other names (hard
// links), and a folder that lets a file be put there.
bool canReplace(const std::string& path, const struct stat& existing) {
  const bool root = ::geteuid() == 0;
  if (existing.st_nlink > 1) return false;
  if (!root && (existing.st_uid != ::geteuid() || !isMemberOf(existing.st_gid))) return false;
  const std::string folder = folderOf(path);
  return ::faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string baseNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string extensionOf(const std::string& path) {
  const std::string name = baseNameOf(path);
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == name.size() || name == "..") return "";
  std::string extension = name.substr(dot);
  for (char& ch : extension) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return extension;
}

OutputTarget outputTargetOf(const std::string& path, int& error) {
  error = 0;
  OutputTarget target{TargetKind::kReplace, path, -1};
  for (int hop = 0;; ++hop) {
    if (const int fd = descriptorOf(target.path); fd >= 0) return {TargetKind::kDescriptor, target.path, fd};
    if (hop == kMostLinksFollowed) {
      error = ELOOP;
      return target;
    }
    if (!readLink(target.path, target.path)) break;
  }
  struct stat existing = {};
  if (::stat(target.path.c_str(), &existing) != 0) return target;  // a new file, made where its name says
  if (!S_ISREG(existing.st_mode)) {
    target.kind = TargetKind::kDevice;
  } else if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
    // Refused as cp refuses it: a file its mode keeps from us is not ours to replace.
    error = EACCES;
  } else if (!canReplace(target.path, existing)) {
    target.kind = TargetKind::kRewrite;
  }
  return target;
}

std::optional<std::string> mapNamedBy(const std::string& path, const std::vector<std::string>& maps) {
  struct stat target = {};
  if (path == "-" || ::stat(path.c_str(), &target) != 0) return std::nullopt;  // nothing there to destroy
  for (const std::string& map : maps) {
    struct stat input = {};
    const int status = map == "-" ? ::fstat(STDIN_FILENO, &input) : ::stat(map.c_str(), &input);
    if (status != 0 || !S_ISREG(input.st_mode)) continue;  // a pipe or device is read, never destroyed
    if (input.st_dev == target.st_dev && input.st_ino == target.st_ino) return map;
  }
  return std::nullopt;
}

void refuseMapAsOutput(std::string_view option, const std::string& output,
                       const std::vector<std::string>& maps) {
  if (const std::optional<std::string> map = mapNamedBy(output, maps)) {
    throw PondmapFailure(joined({option, " ", escaped(output), " is the map ",
                                 *map == "-" ? "given on standard input" : escaped(*map) + " given to read",
                                 "; writing there would destroy it"}));
  }
}

std::optional<std::string> whyNotRewritable(std::string_view option, const std::string& file) {
  int error = 0;
  const OutputTarget target = outputTargetOf(file, error);
  if (error != 0) return joined({"write ", escaped(file), ": ", std::strerror(error)});
  const std::string_view flag = option.substr(option.rfind(' ') + 1);
  if (target.kind == TargetKind::kDescriptor) {
    return joined({option, ": ", escaped(file),
                   " is a descriptor of this process, not a file's name; give the file's own name"});
  }
  struct stat status = {};
  if (::stat(target.path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    return joined(
        {option, ": ", escaped(file), " is not a regular file; ", flag, " rewrites regular files only"});
  }
  return std::nullopt;
}

}  // namespace pondmap
