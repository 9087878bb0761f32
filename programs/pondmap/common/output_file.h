// Where a subcommand's document goes when it is not standard output, made
// safe: a regular file is replaced whole or not at all, keeping its mode;
// a symbolic link is followed and its target replaced, the link kept; a
// file that is not a regular file (a FIFO, a terminal, /dev/null) is opened
// and written, never replaced; and a map being read is never overwritten.
#ifndef PONDMAP_OUTPUT_FILE_H_
#define PONDMAP_OUTPUT_FILE_H_

#include <string>
#include <string_view>
#include <vector>

// Stop with "pondmap: OPTION FILE: ..." when `output` is, under whatever
// name, one of `maps` (the same file, by device and inode): writing it would
// destroy the map. "-" names standard output or input, never a file here.
void refuseMapAsOutput(std::string_view option, const std::string& output,
                       const std::vector<std::string>& maps);

// A file being written. Opening makes the temporary file beside the target
// at once, so that a mistake (a folder that does not exist, no permission)
// is found before any work is done. A failure anywhere ends pondmap with
// "pondmap: write FILE: REASON"; the target is then as it was, and no
// temporary file is left, not even when a signal ends the run.
class OutputFile {
 public:
  explicit OutputFile(const std::string& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Write all of `bytes` as the file's content and close it: for a regular
  // file, sync the temporary file and rename it over the target.
  void commit(std::string_view bytes);

 private:
  [[noreturn]] void fail(int error);

  std::string path_;       // as given, for messages
  std::string target_;     // the file to replace, links followed
  std::string temporary_;  // empty when writing in place
  int fd_ = -1;
};

#endif  // PONDMAP_OUTPUT_FILE_H_
