#include "parse.h"

#include <gtest/gtest.h>

#include <string>

#include "child_run_test_util.h"
#include "fake_input_test_util.h"
#include "fatal.h"

namespace {

Map mapOf(std::string bytes) {
  Scanner scanner = scanFake({.bytes = std::move(bytes), .chunk = 5});
  return parseMapLines(scanner);
}

std::string textOf(const Map& map) {
  std::string out;
  appendText(out, map.paths);
  out += ' ';
  appendText(out, map.ponds);
  return out;
}

TEST(ParseMapTest, ReadsWhatTheFileSays) {
  const struct {
    std::string_view input;
    std::string_view expected;  // paths and ponds in their text form
  } cases[] = {
      {"1\n0 0 10 0\n1\n2\n0 5\n3 4\n", "[{{0 0} {10 0}}] [{[{0 5} {3 4}]}]"},
      {"0\n0\n", "[] []"},
      {"0\r\n1\r\n1\r\n-3 4\r\n", "[] [{[{-3 4}]}]"},  // CR LF
      {"0\n1\n1\n-3 4", "[] [{[{-3 4}]}]"},            // no final line feed
      {"+1\n1 2 3 4\n003\n0\n0\n0\n", "[{{1 2} {3 4}}] [{[]} {[]} {[]}]"},
      // Coordinates take the value whatever the status.
      {"1\n200 -300 abc 1.5\n0\n", "[{{127 -128} {0 0}}] []"},
      {"1\n1  2 3 4\n0\n", "[{{1 0} {2 3}}] []"},  // an empty field
      {"1\n1 2 3 4 5 six\n1\n1\n7 8 nine\n", "[{{1 2} {3 4}}] [{[{7 8}]}]"},
      {"1\n1\t2 3 4 5\n0\n", "[{{0 3} {4 5}}] []"},  // a tab is no separator
      // Fewer vertices than announced in the last pond: zeros, and the
      // ponds after it stay empty.
      {"0\n3\n3\n1 1\n", "[] [{[{1 1} {0 0} {0 0}]} {[]} {[]}]"},
      // More lines than announced are never read.
      {"0\n1\n1\n1 1\nrubbish\n\xff\n", "[] [{[{1 1}]}]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(textOf(mapOf(std::string(c.input))), c.expected)
        << testing::PrintToString(std::string(c.input));
  }
}

TEST(ParseMapTest, ZeroRecordsFillWhatTheInputLacks) {
  const Map map = mapOf("0\n2\n2\n5 5\n");
  ASSERT_EQ(map.ponds.size(), 2u);
  EXPECT_EQ(map.ponds[0].vertices, (std::vector<Coordinate>{{5, 5}, {0, 0}}));
  EXPECT_TRUE(map.ponds[1].vertices.empty());
}

// Each bad input stops the run with status 2 and this first message line.
TEST(ParseMapDeathTest, BadInputStops) {
  const std::string tooLong(kMaxLineLength, '1');
  const struct {
    std::string input;
    std::string_view message;
  } cases[] = {
      {"", R"(map.txt:1: path count: parsing "": invalid syntax)"},
      {"abc\n", R"(map.txt:1: path count: parsing "abc": invalid syntax)"},
      {" 1\n", R"(map.txt:1: path count: parsing " 1": invalid syntax)"},
      {"1 \n", R"(map.txt:1: path count: parsing "1 ": invalid syntax)"},
      {"\xef\xbb\xbf\x32\n", R"(map.txt:1: path count: parsing "\ufeff2": invalid syntax)"},
      {"128\n", R"(map.txt:1: path count: parsing "128": value out of range)"},
      {"-1\n", R"(map.txt:1: path count -1 is negative)"},
      {"1\n1 2 3 4\n", R"(map.txt:3: pond count: parsing "": invalid syntax)"},  // input ends
      {"2\n1 2 3 4\n", R"(map.txt:3: pond count: parsing "": invalid syntax)"},  // short path section
      {"0\n1\nx\"y\n", R"(map.txt:3: vertex count: parsing "x\"y": invalid syntax)"},
      {"0\n1\n-300\n", R"(map.txt:3: vertex count: parsing "-300": value out of range)"},
      {"0\n1\n-5\n", R"(map.txt:3: vertex count -5 is negative)"},
      {"1\n1 2 3\n0\n", R"(map.txt:2: path line has 3 fields, needs 4)"},
      {"1\n\n0\n", R"(map.txt:2: path line has 1 field, needs 4)"},
      {"0\n1\n1\n5\n", R"(map.txt:4: vertex line has 1 field, needs 2)"},
      {tooLong + "\n", R"(map.txt:1: path count: parsing "": invalid syntax)"},
      {"1\n" + tooLong + "\n0\n", "map.txt:2: line longer than 65535 bytes: token too long"},
      {"0\n1\n" + tooLong, "map.txt:3: line longer than 65535 bytes: token too long"},
      {"0\n1\n1\n" + tooLong, "map.txt:4: line longer than 65535 bytes: token too long"},
  };
  for (const auto& c : cases) {
    const ChildRun run = runInChild([&] { mapOf(c.input); });
    EXPECT_EQ(run.exitStatus, kFatalExitStatus) << testing::PrintToString(c.input);
    EXPECT_EQ(firstLineOf(run.err), "panic: " + std::string(c.message)) << testing::PrintToString(c.input);
    EXPECT_EQ(run.out, "");
  }
}

TEST(ParseMapDeathTest, ReadFailures) {
  const struct {
    size_t failAfter;
    std::string_view message;
  } cases[] = {
      // The count line cannot be read: its text is empty, so malformed.
      {0, R"(map.txt:1: path count: parsing "": invalid syntax)"},
      // The failure is reported when the section ends.
      {4, "read map.txt: Input/output error"},
      // A path line cut short by the failure blames the failure.
      {7, "read map.txt: Input/output error"},
      {10, R"(map.txt:3: pond count: parsing "": invalid syntax)"},
      {13, "read map.txt: Input/output error"},  // inside the vertex count line
      {17, "read map.txt: Input/output error"},  // in a vertex line
      {20, "read map.txt: Input/output error"},  // after the last vertex line
  };
  const std::string input = "1\n1 2 3 4\n1\n2\n5 6\n7 8\n";
  for (const auto& c : cases) {
    const ChildRun run = runInChild([&] {
      Scanner scanner = scanFake({.bytes = input, .chunk = 1, .failAfter = c.failAfter});
      parseMapLines(scanner);
    });
    EXPECT_EQ(run.exitStatus, kFatalExitStatus) << "fail after " << c.failAfter;
    EXPECT_EQ(firstLineOf(run.err), "panic: " + std::string(c.message)) << "fail after " << c.failAfter;
  }
}

}  // namespace
