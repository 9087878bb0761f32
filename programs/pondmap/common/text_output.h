// pondmap's standard output: ordinary buffered output for bulk data, with
// every failure reported.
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

  // Write what has been collected, then `piece` as it stands, without
  // copying it: for large pieces made elsewhere.
  void write(std::string_view piece);

 private:
  static constexpr size_t kPieceSize = size_t{64} * 1024;
  std::string text_;
};

#endif  // PONDMAP_TEXT_OUTPUT_H_
