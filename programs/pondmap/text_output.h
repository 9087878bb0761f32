// pondmap's standard output: ordinary buffered output for bulk data, with
// every failure reported, and the number forms its documents use.
#ifndef PONDMAP_TEXT_OUTPUT_H_
#define PONDMAP_TEXT_OUTPUT_H_

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "structs.h"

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

// The pieces one after the other. (Where a text is pasted from pieces,
// this also keeps g++ 12 from a false -Wrestrict alarm on "literal" + string.)
std::string joined(std::initializer_list<std::string_view> pieces);

// End pondmap with "pondmap: MESSAGE" on standard error and exit status 2.
[[noreturn]] void stopPondmap(std::string_view message) noexcept;

// Append `value` in the shortest form that reads back as the same double
// (std::to_chars), such as 4, 0.927295218001612 or 1e-07. Not for NaN or
// the infinities, which the documents write as an empty field or null.
void appendShortest(std::string& out, double value);

// Append `value` in ponddist's number text: six decimals, "NaN".
void appendRealText(std::string& out, double value);

// ponddist's number text of `value`, as a string.
std::string realText(double value);

// "(x, y)" of a grid point, for people.
std::string pointText(const Coordinate& point);

#endif  // PONDMAP_TEXT_OUTPUT_H_
