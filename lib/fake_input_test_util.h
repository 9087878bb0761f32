// For tests: a stand-in for read(2) that serves bytes from memory, in chunks
// of a chosen size, and can fail with an error after a given number of bytes.
#ifndef PONDDIST_FAKE_INPUT_TEST_UTIL_H_
#define PONDDIST_FAKE_INPUT_TEST_UTIL_H_

#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string>

#include "lib/scanner.h"

struct FakeInput {
  std::string bytes;
  size_t chunk = std::numeric_limits<size_t>::max();      // most per read
  size_t failAfter = std::numeric_limits<size_t>::max();  // EIO from here on
  size_t offset = 0;
};

// The input the next fakeRead serves; one at a time, as tests run in turn.
inline FakeInput fakeInput;

inline ssize_t fakeRead(int /*fd*/, void* buffer, size_t count) {
  FakeInput& in = fakeInput;
  if (in.offset >= in.failAfter) {
    errno = EIO;
    return -1;
  }
  const size_t available = std::min(in.bytes.size(), in.failAfter) - in.offset;
  const size_t amount = std::min({count, in.chunk, available});
  std::memcpy(buffer, in.bytes.data() + in.offset, amount);
  in.offset += amount;
  return static_cast<ssize_t>(amount);
}

// A scanner over `bytes`, after making them the fake input.
inline Scanner scanFake(FakeInput input, std::string_view name = "map.txt") {
  fakeInput = std::move(input);
  return Scanner(-1, name, &fakeRead);
}

#endif  // PONDDIST_FAKE_INPUT_TEST_UTIL_H_
