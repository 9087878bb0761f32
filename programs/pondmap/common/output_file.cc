#include "common/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/failure.h"
#include "common/temporary_files.h"
#include "lib/output.h"
#include "lib/quote.h"

namespace pondmap {

namespace {

// The most bytes a regular file may hold for this process (ulimit -f).
// Writing beyond it would end a process that has not set SIGXFSZ aside
// (a GDAL program, Python), leaving the temporary file behind: it is
// refused before the write instead.
rlim_t fileSizeLimit() {
  struct rlimit limit = {};
  return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 ? limit.rlim_cur : RLIM_INFINITY;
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
    const HeldEndings held;
    fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd_ < 0) fail(errno);
    rememberTemporaryFile(temporary_);  // the name mkostemp chose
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

void OutputFile::addContent(std::string_view bytes) {
  if (target_.kind == TargetKind::kRewrite) return (void)inPlace_.append(bytes);
  if (!temporary_.empty()) {
    if (written_ + bytes.size() > fileSizeLimit()) fail(EFBIG);
    written_ += bytes.size();
  }
  if (const int error = writeAll(fd_, bytes)) fail(error);
}

void OutputFile::reserve(size_t bytes) {
  if (temporary_.empty() || bytes <= reserved_) return;
  if (bytes > fileSizeLimit()) fail(EFBIG);
  if (const int error = ::posix_fallocate(fd_, 0, static_cast<off_t>(bytes));
      error != 0 && error != EOPNOTSUPP && error != EINVAL)
    fail(error);
  reserved_ = bytes;
}

void OutputFile::prepare() {
  if (prepared_) return;
  // Room taken beyond the content is given back.
  if (reserved_ > written_ && ::ftruncate(fd_, static_cast<off_t>(written_)) != 0) fail(errno);
  if (target_.kind == TargetKind::kRewrite) {
    // Room first: a file system that cannot hold the new content says so
    // before a byte of the old is overwritten. One that cannot reserve room
    // at all (EOPNOTSUPP) is written without.
    if (inPlace_.size() > fileSizeLimit()) fail(EFBIG);
    const auto size = static_cast<off_t>(inPlace_.size());
    if (const int error = ::posix_fallocate(fd_, 0, size);
        error != 0 && error != EOPNOTSUPP && error != EINVAL)
      fail(error);
  }
  if (!temporary_.empty() && ::fsync(fd_) != 0) fail(errno);
  prepared_ = true;
}

void OutputFile::rewriteInPlace() {
  const std::string_view bytes = inPlace_;
  if (::lseek(fd_, 0, SEEK_SET) != 0) fail(errno);
  if (const int error = writeAll(fd_, bytes)) fail(error);
  if (::ftruncate(fd_, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd_) != 0) fail(errno);
}

void OutputFile::commit() {
  prepare();
  if (target_.kind == TargetKind::kRewrite) rewriteInPlace();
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
