#include "lib/parse.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lib/fake_input_test_util.h"
#include "lib/fatal.h"

namespace {

Map mapOf(std::string bytes) {
  Scanner scanner = scanFake({.bytes = std::move(bytes), .chunk = 5});
  return parseMapLines(scanner);
}

// ponddist's report of the stop that `read` makes, or "" where it reads
// without one.
template <typename Read>
std::string stopOf(Read read) {
  try {
    read();
  } catch (const FatalStopError& stop) {
    return stopReport(stop);
  }
  return "";
}

std::string firstLineOf(const std::string& text) { return text.substr(0, text.find('\n')); }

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

// Each bad input stops the reading with this first line of ponddist's report.
TEST(ParseMapTest, BadInputStops) {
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
    EXPECT_EQ(firstLineOf(stopOf([&] { mapOf(c.input); })), "panic: " + std::string(c.message))
        << testing::PrintToString(c.input);
  }
}

TEST(ParseMapTest, ReadFailures) {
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
    const std::string report = stopOf([&] {
      Scanner scanner = scanFake({.bytes = input, .chunk = 1, .failAfter = c.failAfter});
      parseMapLines(scanner);
    });
    EXPECT_EQ(firstLineOf(report), "panic: " + std::string(c.message)) << "fail after " << c.failAfter;
  }
}

// The notes in file order, one "LINE:COLUMN: text" per note; a map without
// a pair (most of the small ones below) says so only where `noPair` asks.
std::vector<std::string> notesOf(std::string bytes, bool noPair = false) {
  Scanner scanner = scanFake({.bytes = std::move(bytes), .chunk = 3});
  ReadNotes notes;
  parseMapLines(scanner, &notes);
  std::vector<std::string> lines;
  for (const ReadNote& note : notes.list) {
    if (note.kind == NoteKind::kNoPair && !noPair) continue;
    lines.push_back(std::to_string(note.line) + ":" + std::to_string(note.column) + ": " + note.text);
  }
  return lines;
}

TEST(ReadNotesTest, NoteWhatTheReadingChanges) {
  const std::string shift = "; read as 0, and the fields after it shift by one";
  const struct {
    std::string input;
    std::vector<std::string> expected;
  } cases[] = {
      // What the file says, it says: no notes, CR LF and blank tails included.
      {"1\n0 0 10 0\n1\n2\n0 5\n+3 004\n", {}},
      {"1\r\n0 0 10 0\r\n1\r\n1\r\n3 4\r\n\r\n  \r\n\n", {}},
      // One note per field read, the first that applies; columns from 1.
      {"1\n0  0 10 0\n0\n",
       {"2:3: start y: empty field (two spaces in a row, or a space at the start or end of the line)" + shift,
        "2:9: 1 extra field ignored"}},
      {"1\n 1 2 3\n0\n",
       {"2:1: start x: empty field (two spaces in a row, or a space at the start or end of the line)" +
        shift}},
      {"1\n1 2 3 \n0\n",
       {"2:7: end y: empty field (two spaces in a row, or a space at the start or end of the line)" + shift}},
      {"1\n10.5 ten 300 -129\n0\n",
       {R"(2:1: start x: "10.5" is not an integer; read as 0)",
        R"(2:6: start y: "ten" is not an integer; read as 0)",
        R"(2:10: end x: "300" is out of range -128..127; read as 127)",
        R"(2:14: end y: "-129" is out of range -128..127; read as -128)"}},
      {"1\n1\t2 3 4 5\n0\n",
       {R"(2:1: start x: "1\t2" holds a tab, which does not separate fields; read as 0)"}},
      {"1\n300\t2 3 4 5\n0\n",
       {R"(2:1: start x: "300\t2" holds a tab, which does not separate fields; read as 127)"}},
      {"0\n1\n1\n7 8 nine ten\n", {"4:5: 2 extra fields ignored"}},
      // Sections that end early, at their count lines.
      {"0\n3\n2\n1 1\n",
       {"2:1: 3 ponds announced, 1 found before the end of the file: the missing 2 have no vertices",
        "3:1: 2 vertices announced, 1 found before the end of the file: the missing 1 read as (0, 0)"}},
      // Text never read, at its first line; a path of length zero.
      {"0\n0\n \r\nmore\nand more\n", {"4:1: text after the last announced vertex is never read"}},
      {"1\n5 5 5 5\n1\n1\n1 1\n",
       {"2:1: path of length zero: it has no line, so its distances are NaN, and so is the result"}},
      {"1\n5 5 5 5\n0\n",
       {"2:1: path of length zero: it has no line, but the map has no vertex to measure against it"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got = notesOf(c.input);
    // By line; within a line the notes keep the order they were found in.
    std::stable_sort(got.begin(), got.end(),
                     [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); });
    EXPECT_EQ(got, c.expected) << testing::PrintToString(c.input);
  }
}

// The notes of a reading, whether or not it stops, "LINE:COLUMN-END: text".
std::vector<std::string> allNotesOf(std::string bytes) {
  Scanner scanner = scanFake({.bytes = std::move(bytes), .chunk = 7});
  ReadNotes notes;
  try {
    parseMapLines(scanner, &notes);
  } catch (const FatalStopError&) {
    // The notes up to the stop are what is asked for.
  }
  std::vector<std::string> lines;
  for (const ReadNote& note : notes.list) {
    lines.push_back(std::to_string(note.line) + ":" + std::to_string(note.column) + "-" +
                    std::to_string(note.endColumn) + ": " + note.text);
  }
  return lines;
}

TEST(ReadNotesTest, WhatCheckExplains) {
  const std::string tab = " holds a tab, which does not separate fields";
  const std::string largest = ", so ponddist's result is the largest double, printed in 309 digits";
  const struct {
    std::string input;
    std::vector<std::string> expected;
  } cases[] = {
      // A tab in a line too short to read: named, whatever the field count.
      {"1\n0\t0 10 0\n1\n1\n5 5\n", {R"(2:1-4: "0\t0")" + tab}},
      {"0\n1\n2\n0 5\n3\t4\n", {R"(5:1-4: "3\t4")" + tab}},
      // Spaces at the end of a line drop nothing.
      {"1\n0 0 10 0 \n1\n1\n5 5  \n", {}},
      {"1\n0 0 10 0 x \n1\n1\n5 5\n", {"2:10-11: 1 extra field ignored"}},
      // Maps without pairs.
      {"0\n0\n", {"1:1-2: no pair to measure: the map has no path" + largest}},
      {"1\n0 0 1 1\n2\n0\n0\n", {"3:1-2: no pair to measure: no pond has a vertex" + largest}},
      // Why a count could not be taken, at a line the file has.
      {"", {"1:1-1: the file is empty"}},
      {"1\n0 0 1 1", {"2:8-8: the file ends before the pond count"}},
      {"1\n0 0 1 1\n200\n", {"3:1-4: a pond count is a whole number from 0 to 127"}},
      {"1 \n", {"1:1-3: a count fills its line alone, without spaces or tabs"}},
      {std::string(70000, '7') + "\n", {"1:1-1: the line is longer than 65535 bytes, so it reads as empty"}},
      // Past the map: blank lines of any length pass, and text is found at
      // its column.
      {"0\n0\n" + std::string(70000, ' ') + "\n\r\n",
       {"1:1-2: no pair to measure: the map has no path" + largest}},
      {"0\n0\n" + std::string(70000, ' ') + "\n  x\n",
       {"1:1-2: no pair to measure: the map has no path" + largest,
        "4:3-4: text after the last announced vertex is never read"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got = allNotesOf(c.input);
    std::stable_sort(got.begin(), got.end(),
                     [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); });
    EXPECT_EQ(got, c.expected) << testing::PrintToString(c.input.substr(0, 40));
  }
}

TEST(ReadNotesTest, AShortPathSectionIsNotedBeforeTheStop) {
  Scanner scanner = scanFake({.bytes = "3\n1 2 3 4\n"});
  ReadNotes notes;
  try {
    parseMapLines(scanner, &notes);
    ADD_FAILURE() << "the missing pond count did not stop the reading";
  } catch (const FatalStopError& stop) {
    EXPECT_EQ(stop.text(), R"(map.txt:3: pond count: parsing "": invalid syntax)");
    EXPECT_EQ(stop.message, R"(pond count: parsing "": invalid syntax)");
    EXPECT_EQ(stop.file, "map.txt");
    EXPECT_EQ(stop.line, 3);
  }
  ASSERT_EQ(notes.list.size(), 2u);
  EXPECT_EQ(notes.list[0].text,
            "3 paths announced, 1 found before the end of the file: the missing 2 read as paths of length "
            "zero from "
            "(0, 0) to (0, 0)");
}

TEST(ParseMapTest, AReadFailureInAPondNamesThatPond) {
  // The failure comes in the first pond's vertices; the report must not
  // blame the pond after it.
  CallFrame frame("test", "");
  const std::string report = stopOf([] {
    Scanner scanner = scanFake({.bytes = "0\n2\n2\n1 1\n2 2\n1\n3 3\n", .chunk = 1, .failAfter = 9});
    parseMapLines(scanner);
  });
  EXPECT_EQ(report,
            "panic: read map.txt: Input/output error\n\nactive calls, innermost first:\n"
            "\tparsePonds: pond 1 of 2\n\ttest: \n");
}

TEST(ParseMapTest, AStopClosesTheFileItWasReading) {
  // A program that goes on after a stop (pondmap check over many files)
  // must not keep a descriptor per failed file.
  char path[] = "/tmp/parse-test-XXXXXX";
  const int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "x\n", 2), 2);
  ::close(fd);
  const int lowestFree = ::open("/dev/null", O_RDONLY);
  ::close(lowestFree);
  EXPECT_THROW(parseMap(path), FatalStopError);
  const int afterStop = ::open("/dev/null", O_RDONLY);
  ::close(afterStop);
  ::unlink(path);
  EXPECT_EQ(afterStop, lowestFree) << "the map file's descriptor is still open";
}

}  // namespace
