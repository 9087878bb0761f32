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

TEST(PondmapTest, AFailedWriteIsAnError) {
  for (const std::string command : {"closest", "pairs", "check", "draw"}) {
    for (const std::string prelude : {"exec >/dev/full", "exec >&-"}) {
      const ToolRun run = runPondmap({command, "zero-length-path.map"}, kMaps, prelude);
      EXPECT_EQ(run.exitStatus, 2) << command << " " << prelude;
      EXPECT_EQ(run.err.rfind("pondmap: write error: ", 0), 0u)
          << command << " " << prelude << ": " << run.err;
    }
  }
}

}  // namespace
