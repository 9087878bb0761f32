// pondmap's output: ordinary buffered output to standard output for bulk
// data, with every failure reported, and files replaced whole or not at all.
#ifndef PONDMAP_TEXT_OUTPUT_H_
#define PONDMAP_TEXT_OUTPUT_H_

#include <cstddef>
#include <string>
#include <string_view>

// Collects text and writes it to standard output in large pieces. A failed
// write ends the program at once with "pondmap: write error: REASON" on
// standard error and exit status 2: no output is ever lost silently.
class BufferedOutput {
 public:
  BufferedOutput() { text_.reserve(2 * kPieceSize); }
  BufferedOutput(const BufferedOutput&) = delete;
  BufferedOutput& operator=(const BufferedOutput&) = delete;

  // Where to append; call flushIfFull() now and then while appending.
  std::string& text() { return text_; }

  // Write what has been collected once it makes a large piece.
  void flushIfFull() {
    if (text_.size() >= kPieceSize) flush();
  }

  // Write everything collected so far.
  void flush();

 private:
  static constexpr size_t kPieceSize = size_t{64} * 1024;
  std::string text_;
};

// Replace the file at `path` with `bytes`, whole or not at all: they go to
// a new file beside it, which is renamed over `path` only once everything
// is written and synced. A failure ends pondmap with "pondmap: write
// PATH: REASON" and leaves `path` as it was.
void writeWholeFile(const std::string& path, std::string_view bytes);

#endif  // PONDMAP_TEXT_OUTPUT_H_
