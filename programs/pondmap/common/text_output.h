// pondmap's output: ordinary buffered output for bulk data, to standard
// output or to the file -o names, with every failure reported.
#ifndef PONDMAP_TEXT_OUTPUT_H_
#define PONDMAP_TEXT_OUTPUT_H_

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "common/output_file.h"

namespace pondmap {

// Collects text and writes it to standard output in large pieces, or to a
// file. A failed write is thrown at once, PondmapFailure "write error:
// REASON" (for a file, "write FILE: REASON"): no output is ever lost
// silently.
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
  void writePiece(std::string_view piece);

  // From now on, write to the file `path` ("-": standard output, as
  // before) as OutputFile writes it: the file is opened at once, so that a
  // mistake is said before any work, and whole only at finish().
  void sendTo(const std::string& path);

  // From now on, hand what is written to `sink` instead: for a caller that
  // keeps the output itself (the browser build).
  void sendTo(std::function<void(std::string_view)> sink) { sink_ = std::move(sink); }

  // Write everything collected, and complete the file if there is one.
  void finish();

 private:
  void writeOut(std::string_view bytes);

  std::unique_ptr<OutputFile> file_;
  std::function<void(std::string_view)> sink_;
  static constexpr size_t kPieceSize = size_t{64} * 1024;
  std::string text_;
};

}  // namespace pondmap

#endif  // PONDMAP_TEXT_OUTPUT_H_
