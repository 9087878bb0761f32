// End-to-end: run the built pondmap on fixture maps and compare standard
// output byte for byte, the exit status, and the error message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tool_run_test_util.h"

namespace {

const std::string kMaps = PONDDIST_CASES;         // ponddist's fixture maps
const std::string kPondmapCases = PONDMAP_CASES;  // pondmap's own, and the expected outputs

ToolRun runPondmap(const std::vector<std::string>& args, const std::string& workDir = kMaps,
                   const std::string& prelude = "") {
  return runTool(PONDMAP_BINARY, args, workDir, prelude);
}

struct ExpectedRun {
  std::vector<std::string> args;
  std::string expected;  // file in kPondmapCases
  int exitStatus;
};

void expectRuns(const std::vector<ExpectedRun>& cases, const std::string& workDir) {
  for (const ExpectedRun& c : cases) {
    const ToolRun run = runPondmap(c.args, workDir);
    EXPECT_EQ(run.exitStatus, c.exitStatus) << c.expected;
    EXPECT_EQ(run.out, readFile(kPondmapCases + "/" + c.expected)) << c.expected;
    EXPECT_EQ(run.err, "") << c.expected;
  }
}

const std::vector<std::string> kSampleMaps = {"example.map", "zero-length-path.map", "diagonal.map",
                                              "paths-no-ponds.map", "fields.map"};

std::vector<std::string> withSampleMaps(std::vector<std::string> args) {
  args.insert(args.end(), kSampleMaps.begin(), kSampleMaps.end());
  return args;
}

TEST(PondmapTest, ClosestAndPairsMatchByteForByte) {
  expectRuns(
      {
          {withSampleMaps({"closest"}), "closest.out", 0},
          {withSampleMaps({"closest", "--json"}), "closest.json", 0},
          {{"pairs", "example.map", "zero-length-path.map"}, "pairs.csv", 0},
          {{"pairs", "--format", "jsonl", "example.map", "zero-length-path.map"}, "pairs.jsonl", 0},
      },
      kMaps);
  // A vertex on the line, where ponddist's arithmetic is off in the sixth
  // decimal: the exact height says so.
  expectRuns({{{"closest", "on-the-line.map"}, "on-the-line.out", 0}}, kPondmapCases);
}

TEST(PondmapTest, CheckReportsWhatTheReadingChanges) {
  expectRuns(
      {
          {{"check", "messy.map"}, "messy.check", 2},  // warnings, then an error
          {{"check", "zero-and-trailing.map"}, "zero-and-trailing.check", 1},
          {{"check", "crlf.map"}, "empty.out", 0},
          // Goes on after an error, with the next file.
          {{"check", "short-paths.map", "missing.map", "zero-and-trailing.map"}, "several.check", 2},
      },
      kPondmapCases);
}

TEST(PondmapTest, CheckSaysWhatAPathOfLengthZeroGives) {
  ScratchDir dir;
  const struct {
    std::string map;
    std::string warning;
  } cases[] = {
      {"1\n5 5 5 5\n1\n2\n1 1\n5 5\n", "it has no line, so its distances are NaN, and so is the result"},
      {"1\n2 2 2 2\n1\n1\n2 2\n", "it has no line, but every vertex lies on its point and measures 0"},
      {"1\n3 3 3 3\n1\n0\n", "it has no line, but the map has no vertex to measure against it"},
      {"1\n3 3 3 3\n", "it has no line"},  // the map ends before its ponds
  };
  for (const auto& c : cases) {
    writeFile(dir.file("zero.map"), c.map);
    const ToolRun run = runPondmap({"check", "zero.map"}, dir.path());
    EXPECT_EQ(firstLineOf(run.out), "zero.map:2:1: warning: path of length zero: " + c.warning) << c.map;
  }
}

TEST(PondmapTest, CheckLooksPastTheMapAsFarAsItShould) {
  ScratchDir dir;
  const std::string map = "1\n0 0 10 0\n1\n1\n5 5\n";
  const std::string stopped = "<stdin>:";
  const struct {
    std::string tail;
    int exitStatus;
    std::string out;
  } cases[] = {
      // Blank is blank whatever the line's length.
      {std::string(70000, ' ') + "\n\n", 0, ""},
      {std::string(70000, ' ') + "\r\n" + std::string(3, ' ') + "x\n", 1,
       "tail.map:7:1: warning: text after the last announced vertex is never read\n"},
      // No further than a mebibyte past the map, and said so.
      {std::string(3 << 20, ' '), 1,
       "tail.map:6:1: warning: stopped looking for text after the map 1 MiB past its end\n"},
  };
  for (const auto& c : cases) {
    writeFile(dir.file("tail.map"), map + c.tail);
    const ToolRun run = runPondmap({"check", "tail.map"}, dir.path());
    EXPECT_EQ(run.exitStatus, c.exitStatus) << c.tail.size();
    EXPECT_EQ(run.out, c.out) << c.tail.size();
  }
  // An endless stream of blanks ends too (the timeout only keeps a failure
  // of this test from hanging the suite).
  const ToolRun endless = runPondmap({"check", "-"}, dir.path(),
                                     "{ printf '" + std::string("1\\n0 0 10 0\\n1\\n1\\n5 5\\n") +
                                         "'; yes ' '; } | timeout 60 \"$0\" \"$@\"; exit $?");
  EXPECT_EQ(endless.exitStatus, 1);
  EXPECT_EQ(endless.out.rfind(stopped, 0), 0u) << endless.out;
  EXPECT_NE(endless.out.find("stopped looking for text after the map 1 MiB past its end"), std::string::npos);
}

TEST(PondmapTest, AVertexOnAPathWithoutALineHasNoFoot) {
  ScratchDir dir;
  writeFile(dir.file("z2.map"), "2\n0 0 0 0\n1 1 2 2\n1\n1\n0 0\n");
  const ToolRun text = runPondmap({"closest", "z2.map"}, dir.path());
  EXPECT_EQ(text.exitStatus, 0);
  EXPECT_NE(
      text.out.find("  distance  0.000000  (the vertex is path 0's only point; a path of length zero has no "
                    "line and no foot)\n"),
      std::string::npos)
      << text.out;
  EXPECT_EQ(text.out.find("  foot "), std::string::npos);  // no foot row
  EXPECT_EQ(text.out.find("nan"), std::string::npos);
  const ToolRun json = runPondmap({"closest", "--json", "z2.map"}, dir.path());
  EXPECT_NE(json.out.find(R"("foot":null,)"), std::string::npos) << json.out;
}

TEST(PondmapTest, CommandLine) {
  const std::string kMore = "Run with --help for more information.";
  const struct {
    std::vector<std::string> args;
    int exitStatus;
    std::string outStart;  // what standard output begins with
    std::string err;       // standard error, whole
  } cases[] = {
      {{"--version"}, 0, "pondmap 1.1.0\n", ""},
      {{"--help"}, 0, "Where ponddist's smallest distance comes from", ""},
      {{"closest", "--help"}, 0, "The smallest distance of each map", ""},
      {{"pairs", "--help"}, 0, "Every pair of path and pond vertex", ""},
      {{"check", "--help"}, 0, "Report where a map file does not say", ""},
      {{"draw", "--help"}, 0, "One SVG picture of every map", ""},
      {{}, 2, "", "pondmap: A subcommand is required\n" + kMore + "\n"},
      {{"closest"}, 2, "", "pondmap: MAP is required\n" + kMore + "\n"},
      {{"measure", "example.map"},
       2,
       "",
       "pondmap: The following argument was not expected: measure\n" + kMore + "\n"},
      {{"closest", "--bogus", "example.map"},
       2,
       "",
       "pondmap: The following argument was not expected: --bogus\n" + kMore + "\n"},
      {{"pairs", "--format", "xml", "example.map"},
       2,
       "",
       "pondmap: --format: xml not in {csv,jsonl}\n" + kMore + "\n"},
      // Widths are whole numbers of pixels.
      {{"draw", "--width", "nan", "example.map"},
       2,
       "",
       "pondmap: --width: \"nan\" is not a whole number of pixels (200 to 20000)\n" + kMore + "\n"},
      {{"draw", "--width", "960.5", "example.map"},
       2,
       "",
       "pondmap: --width: \"960.5\" is not a whole number of pixels (200 to 20000)\n" + kMore + "\n"},
      {{"draw", "--width", "199", "example.map"},
       2,
       "",
       "pondmap: --width: \"199\" is outside 200 to 20000 pixels\n" + kMore + "\n"},
  };
  for (const auto& c : cases) {
    const std::string name = c.args.empty() ? "(none)" : c.args[0] + " " + c.args.back();
    const ToolRun run = runPondmap(c.args);
    EXPECT_EQ(run.exitStatus, c.exitStatus) << name;
    EXPECT_EQ(run.out.substr(0, c.outStart.size()), c.outStart) << name;
    if (c.outStart.empty()) {
      EXPECT_EQ(run.out, "") << name;
    }
    EXPECT_EQ(run.err, c.err) << name;
  }
}

TEST(PondmapTest, ReadFailuresAreReportedAsPonddistsWithNothingWritten) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"closest", "example.map", "missing.map"}, "pondmap: open missing.map: No such file or directory\n"},
      {{"pairs", "empty.map"}, "pondmap: empty.map:1: path count: parsing \"\": invalid syntax\n"},
      {{"closest", "--json", "few-path-fields.map"},
       "pondmap: few-path-fields.map:2: path line has 3 fields, needs 4\n"},
      {{"pairs", "bad\x1b[2J.map"}, "pondmap: open bad\\x1b[2J.map: No such file or directory\n"},
  };
  for (const auto& c : cases) {
    const ToolRun run = runPondmap(c.args);
    EXPECT_EQ(run.exitStatus, 2) << c.args.back();
    EXPECT_EQ(run.out, "") << c.args.back();
    EXPECT_EQ(run.err, c.err) << c.args.back();
  }
}

TEST(PondmapTest, StandardInputAndTheEndOfOptions) {
  const ToolRun fromInput = runPondmap({"closest", "-"}, kMaps, "exec <example.map");
  EXPECT_EQ(fromInput.exitStatus, 0);
  EXPECT_EQ(firstLineOf(fromInput.out), "map 0  <stdin>");

  ScratchDir dir;
  writeFile(dir.file("--json"), readFile(kMaps + "/example.map"));
  const ToolRun afterDashes = runPondmap({"closest", "--", "--json"}, dir.path());
  EXPECT_EQ(afterDashes.exitStatus, 0);
  EXPECT_EQ(firstLineOf(afterDashes.out), "map 0  --json");
}

TEST(PondmapTest, ASmallStackLimitIsNoCrash) {
  for (const std::string limit : {"256", "128"}) {
    for (const std::string command : {"closest", "pairs", "check", "draw"}) {
      const ToolRun run = runPondmap({command, "example.map"}, kMaps, "ulimit -s " + limit);
      EXPECT_EQ(run.exitStatus, 0) << command << " under ulimit -s " << limit;
      EXPECT_EQ(run.err, "") << command << " under ulimit -s " << limit;
      EXPECT_EQ(run.out.empty(), command == "check") << command << " under ulimit -s " << limit;
    }
  }
}

TEST(PondmapTest, AFailedWriteIsAnError) {
  const std::vector<std::vector<std::string>> commands = {{"closest", "zero-length-path.map"},
                                                          {"pairs", "zero-length-path.map"},
                                                          {"check", "zero-length-path.map"},
                                                          {"draw", "zero-length-path.map"},
                                                          {"--help"},
                                                          {"--version"},
                                                          {"draw", "--help"}};
  for (const std::vector<std::string>& args : commands) {
    const std::string command = args[0] + " " + args.back();
    for (const std::string prelude : {"exec >/dev/full", "exec >&-"}) {
      const ToolRun run = runPondmap(args, kMaps, prelude);
      EXPECT_EQ(run.exitStatus, 2) << command << " " << prelude;
      EXPECT_EQ(run.err.rfind("pondmap: write error: ", 0), 0u)
          << command << " " << prelude << ": " << run.err;
    }
  }
}

}  // namespace
