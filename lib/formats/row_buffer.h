// Text made in a small buffer on the stack and appended to a string in a
// few large pieces: most of a row of a table is a few bytes copied, and
// copying them into a std::string piece by piece would cost more than all
// the rest.
#ifndef PONDDIST_ROW_BUFFER_H_
#define PONDDIST_ROW_BUFFER_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "lib/numbertext.h"

class RowBuffer {
 public:
  // Appends to `out`, which must outlive the buffer. What is added reaches
  // `out` when the buffer is full and at flush(), never in the destructor:
  // appending can run out of memory, which a destructor must not throw.
  explicit RowBuffer(std::string& out) : out_(out) {}
  RowBuffer(const RowBuffer&) = delete;
  RowBuffer& operator=(const RowBuffer&) = delete;

  void add(std::string_view text) {
    if (text.size() > kCapacity - used_) {
      flush();
      if (text.size() > kCapacity) return (void)out_.append(text);  // a long file name
    }
    std::memcpy(buffer_ + used_, text.data(), text.size());
    used_ += text.size();
  }
  void add(char ch) { add(std::string_view(&ch, 1)); }
  void addInteger(int64_t value) {
    makeRoom(kMaxIntegerTextLength);
    used_ = static_cast<size_t>(writeInteger(buffer_ + used_, value) - buffer_);
  }
  // The shortest text that reads back as `value`.
  void addShortest(double value) {
    makeRoom(kMaxShortestTextLength);
    used_ = static_cast<size_t>(writeShortest(buffer_ + used_, value) - buffer_);
  }
  // Append what is held to `out`.
  void flush() {
    out_.append(buffer_, used_);
    used_ = 0;
  }

 private:
  static constexpr size_t kCapacity = 1024;
  void makeRoom(size_t size) {
    if (kCapacity - used_ < size) flush();
  }

  std::string& out_;
  char buffer_[kCapacity];
  size_t used_ = 0;
};

#endif  // PONDDIST_ROW_BUFFER_H_
