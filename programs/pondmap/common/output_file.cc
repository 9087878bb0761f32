#include "common/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/failure.h"
#include "common/stop.h"
#include "lib/output.h"
#include "lib/quote.h"

namespace pondmap {

namespace {

// The folder part of `path`, with its slash: "" for a bare name.
std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

int openForWriting(const std::string& path) {
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

OutputFile::OutputFile(const std::string& path) : path_(path), target_{} {
  int error = 0;
  target_ = outputTargetOf(path, error);
  if (error != 0) fail(error);
  switch (target_.kind) {
    case TargetKind::kDescriptor:
      // Through the descriptor, with the offset and the append mode the
      // caller set up; never reopened or replaced.
      fd_ = ::fcntl(target_.descriptor, F_DUPFD_CLOEXEC, 0);
      break;
    case TargetKind::kDevice:
    case TargetKind::kRewrite:
      fd_ = openForWriting(target_.path);
      break;
    case TargetKind::kReplace:
      openTemporary();
      break;
  }
  if (fd_ < 0) fail(errno);
}

void OutputFile::openTemporary() {
  // A short name in the target's folder, whatever the target's own length.
  temporary_ = folderOf(target_.path) + ".pondmap-XXXXXX";
  if (temporary_.size() >= PATH_MAX) fail(ENAMETOOLONG);
  {
    const HeldSignals held;
    fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd_ < 0) fail(errno);
    removeOnStop(temporary_);  // the name mkostemp chose
  }
  // mkostemp makes the file private: give it the mode, owner and group of
  // the file it replaces (outputTargetOf chose a replacement only where we
  // may), or what a new file gets here.
  struct stat existing = {};
  const bool exists = ::stat(target_.path.c_str(), &existing) == 0;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (exists && ::fchown(fd_, existing.st_uid, existing.st_gid) != 0) {
    // Where the file system keeps no owners of its own (or maps them), the
    // owner it gives is the one there is.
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

void OutputFile::append(std::string_view bytes) {
  if (target_.kind == TargetKind::kRewrite) return (void)inPlace_.append(bytes);
  if (const int error = writeAll(fd_, bytes)) fail(error);
}

void OutputFile::rewriteInPlace() {
  const std::string_view bytes = inPlace_;
  const auto size = static_cast<off_t>(bytes.size());
  // Room first: a file system that cannot hold the new content says so
  // before a byte of the old is overwritten. One that cannot reserve room
  // at all (EOPNOTSUPP) is written without.
  if (const int error = ::posix_fallocate(fd_, 0, size); error != 0 && error != EOPNOTSUPP && error != EINVAL)
    fail(error);
  if (::lseek(fd_, 0, SEEK_SET) != 0) fail(errno);
  if (const int error = writeAll(fd_, bytes)) fail(error);
  if (::ftruncate(fd_, size) != 0 || ::fsync(fd_) != 0) fail(errno);
}

void OutputFile::commit() {
  if (target_.kind == TargetKind::kRewrite) rewriteInPlace();
  if (!temporary_.empty() && ::fsync(fd_) != 0) fail(errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) fail(errno);
  if (temporary_.empty()) return;
  if (::rename(temporary_.c_str(), target_.path.c_str()) != 0) fail(errno);
  temporary_.clear();
  forgetTemporaryFile();
}

void OutputFile::fail(int error) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // The destructor removes the temporary file.
  throw PondmapFailure("write " + escaped(path_) + ": " + std::strerror(error), error);
}

}  // namespace pondmap
