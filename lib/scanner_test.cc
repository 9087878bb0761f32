#include "lib/scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/fake_input_test_util.h"

namespace {

struct Lines {
  std::vector<std::string> lines;
  std::string error;
};

// Every line the scanner gives, and the error it ends with.
Lines takeAll(Scanner scanner) {
  Lines result;
  while (scanner.take()) result.lines.emplace_back(scanner.text());
  EXPECT_EQ(scanner.text(), "");
  EXPECT_FALSE(scanner.take()) << "a stopped scanner stays stopped";
  // As the fatal stop shows it: a too-long line with its place in front.
  result.error = scanner.error() == ScanError::kLineTooLong
                     ? std::string(scanner.name()) + ":" + std::to_string(scanner.errorLine()) + ": " +
                           scanner.errorMessage()
                     : scanner.errorMessage();
  return result;
}

using LineList = std::vector<std::string>;

TEST(ScannerTest, CutsLinesAsWritten) {
  const struct {
    std::string input;
    LineList lines;
  } cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a", {"a"}},  // last line without line feed
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},  // CR LF reads like LF
      {"a\r\r\n", {"a\r"}},        // only one CR is dropped
      {"a\r", {"a"}},              // and one at the very end
      {"\r\n\r\n", {"", ""}},
      {"\n\n x \n", {"", "", " x "}},                // empty lines kept, no trimming
      {"a\rb\n", {"a\rb"}},                          // a CR inside stays
      {"\xef\xbb\xbf\x32\n", {"\xef\xbb\xbf\x32"}},  // no BOM handling
      {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
  };
  for (const auto& c : cases) {
    for (const size_t chunk : {size_t{1}, size_t{3}, kMaxLineLength}) {
      const Lines got = takeAll(scanFake({.bytes = c.input, .chunk = chunk}));
      EXPECT_EQ(got.lines, c.lines) << testing::PrintToString(c.input) << " chunk " << chunk;
      EXPECT_EQ(got.error, "");
    }
  }
}

TEST(ScannerTest, LineLengthLimit) {
  const std::string longest(kMaxLineLength - 1, 'x');
  const std::string tooLong(kMaxLineLength, 'x');
  const std::string tooLongError = "map.txt:2: line longer than 65535 bytes: token too long";
  const struct {
    std::string input;
    size_t amountLines;
    std::string error;
  } cases[] = {
      {"1\n" + longest + "\n", 2, ""},
      {"1\n" + longest, 2, ""},
      {"1\n" + longest.substr(1) + "\r\n", 2, ""},  // the CR counts
      {"1\n" + tooLong + "\n", 1, tooLongError},
      {"1\n" + tooLong, 1, tooLongError},
      {"1\n" + longest + "\r\n", 1, tooLongError},
  };
  for (const auto& c : cases) {
    for (const size_t chunk : {size_t{4096}, kMaxLineLength}) {
      const Lines got = takeAll(scanFake({.bytes = c.input, .chunk = chunk}));
      EXPECT_EQ(got.lines.size(), c.amountLines) << c.input.size() << " bytes";
      EXPECT_EQ(got.error, c.error) << c.input.size() << " bytes";
    }
  }
  const Lines got = takeAll(scanFake({.bytes = "1\n" + longest}));
  EXPECT_EQ(got.lines.at(1), longest);
}

TEST(ScannerTest, FailedReadDeliversWhatCameBeforeIt) {
  const std::string ioError = "read map.txt: Input/output error";
  const struct {
    size_t failAfter;
    LineList lines;
  } cases[] = {
      {0, {}},           {2, {"1"}},        {4, {"1", "ab"}},  // the partial line still comes
      {5, {"1", "abc"}}, {6, {"1", "abc"}},
  };
  for (const auto& c : cases) {
    Scanner scanner = scanFake({.bytes = "1\nabc\nde", .chunk = 1, .failAfter = c.failAfter});
    const Lines got = takeAll(std::move(scanner));
    EXPECT_EQ(got.lines, c.lines) << "fail after " << c.failAfter;
    EXPECT_EQ(got.error, ioError) << "fail after " << c.failAfter;
  }
}

TEST(ScannerTest, LineNumberPointsAtTheLineAskedFor) {
  Scanner scanner = scanFake({.bytes = "a\nb\n"});
  EXPECT_TRUE(scanner.take());
  EXPECT_EQ(scanner.lineNumber(), 1);
  EXPECT_TRUE(scanner.take());
  EXPECT_EQ(scanner.lineNumber(), 2);
  EXPECT_FALSE(scanner.take());
  EXPECT_EQ(scanner.lineNumber(), 3);
  EXPECT_FALSE(scanner.take());
  EXPECT_EQ(scanner.lineNumber(), 3);
}

TEST(ScannerTest, ReadsNoFurtherThanOneBufferAhead) {
  // A map followed by much more data: taking the first lines must not have
  // pulled in the rest.
  Scanner scanner = scanFake({.bytes = "1\n2\n" + std::string(10 * kMaxLineLength, '\n')});
  ASSERT_TRUE(scanner.take());
  ASSERT_TRUE(scanner.take());
  EXPECT_LE(fakeInput.offset, kMaxLineLength);
}

}  // namespace
