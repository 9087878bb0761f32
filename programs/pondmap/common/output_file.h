// Where a subcommand's document goes when it is not standard output, made
// safe (output_target.h says what a name can name): a regular file is
// replaced whole or not at all, keeping its mode, owner and group; one that
// a replacement would cut from its other names, or from its owner, is
// rewritten in place; a symbolic link is followed and its target written,
// the link kept; a file that is not a regular file (a FIFO, a terminal,
// /dev/null) is opened and written, never replaced.
#ifndef PONDMAP_OUTPUT_FILE_H_
#define PONDMAP_OUTPUT_FILE_H_

#include <string>
#include <string_view>

#include "common/output_target.h"

namespace pondmap {

// A file being written. Opening makes the temporary file beside the target
// at once (or opens the target), so that a mistake (a folder that does not
// exist, no permission) is found before any work is done. A failure
// anywhere is thrown, PondmapFailure "write FILE: REASON"; a replaced
// target is then as it was, and no temporary file is left once the file is
// destroyed, nor when a signal ends the run.
class OutputFile {
 public:
  explicit OutputFile(const std::string& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Add `bytes` to the file's content. Content beyond the file size limit
  // (ulimit -f) fails at once with EFBIG, before anything is written.
  void addContent(std::string_view bytes);

  // Take room for `bytes` of content at the least where the content goes
  // into a file of its own (a replacement), so that a full disk or the
  // file size limit is found before the content is known; nothing
  // elsewhere (a file rewritten in place keeps its old content until
  // commit).
  void reserve(size_t bytes);

  // All of commit() that can fail for want of room, so that only its last
  // step is left: the temporary file of a replacement synced to the disk,
  // or the room for a rewrite in place reserved. Nothing more may be
  // added after it.
  void prepare();

  // Done: close the file, its content all that was added. For a file
  // replaced, sync the temporary file and rename it over the target; for
  // one rewritten in place (whose content waits in memory till now),
  // reserve the room first, so that a full disk leaves it as it was, then
  // write and cut it to length.
  void commit();

  // Whether addContent() writes into the target itself (a FIFO, a device, a
  // descriptor of this process), which takes its bytes once, as they come.
  bool writesThrough() const {
    return target_.kind == TargetKind::kDevice || target_.kind == TargetKind::kDescriptor;
  }

  // Write all of `bytes` as the file's content, and commit.
  void commit(std::string_view bytes) {
    addContent(bytes);
    commit();
  }

 private:
  void openTemporary();
  void rewriteInPlace();
  [[noreturn]] void fail(int error);

  std::string path_;  // as given, for messages
  OutputTarget target_;
  std::string temporary_;  // while a replacement is being written
  std::string inPlace_;    // the content of a file rewritten in place
  size_t written_ = 0;     // into the temporary file of a replacement
  size_t reserved_ = 0;    // room taken there by reserve()
  bool prepared_ = false;
  int fd_ = -1;
};

}  // namespace pondmap

#endif  // PONDMAP_OUTPUT_FILE_H_
