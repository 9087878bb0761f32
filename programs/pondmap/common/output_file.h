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

  // Add `bytes` to the file's content.
  void append(std::string_view bytes);

  // Done: close the file, its content all that was appended. For a file
  // replaced, sync the temporary file and rename it over the target; for
  // one rewritten in place (whose content waits in memory till now),
  // reserve the room first, so that a full disk leaves it as it was, then
  // write and cut it to length.
  void commit();

  // Write all of `bytes` as the file's content, and commit.
  void commit(std::string_view bytes) {
    append(bytes);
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
  int fd_ = -1;
};

}  // namespace pondmap

#endif  // PONDMAP_OUTPUT_FILE_H_
