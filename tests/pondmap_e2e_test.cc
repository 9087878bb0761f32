// End-to-end: run the built pondmap on fixture maps and compare standard
// output byte for byte, the exit status, and the error message.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tool_run_test_util.h"

namespace {

// Both directories come from macros that the build must define as string literals. A test passes
// one of them as the working directory, so its map arguments stay bare names and messages carry no
// build path.
const std::string kMaps = PONDDIST_CASES;         // ponddist's fixture maps
const std::string kPondmapCases = PONDMAP_CASES;  // pondmap's own, and the expected outputs

// The prelude is a piece of shell script run in workDir ahead of the tool. Tests use it to
// redirect input, set a limit or an environment variable, or start the tool themselves as "$0"
// "$@" under timeout or in a pipeline.
ToolRun runPondmap(const std::vector<std::string>& args, const std::string& workDir = kMaps,
                   const std::string& prelude = "") {
  return runTool(PONDMAP_BINARY, args, workDir, prelude);
}

// The subcommands of pondmap's table, as `pondmap --help` lists them (help
// and completion, the command line's own, aside): a new one is tested with
// nothing here to change.
std::vector<std::string> subcommandsListed() {
  // The list is read from the real help text, so it depends on that text's layout: a
  // "Subcommands:" heading, then rows indented by two spaces.
  const std::string help = runPondmap({"--help"}).out;
  // 13 is the length of "Subcommands:\n", so reading starts at the first row below the heading.
  // The heading has to be there, because the result of find is used unchecked.
  std::istringstream lines(help.substr(help.find("Subcommands:\n") + 13));
  std::vector<std::string> names;
  // The first line that lacks the two-space indent, such as a blank one, ends the list. Text
  // further down the help is therefore not taken for names.
  for (std::string line; std::getline(lines, line) && line.starts_with("  ");) {
    // The name runs from column 2 to the next space: for "  check   Report" the space is found at
    // 7, giving 7 - 2 = 5 characters, "check".
    const std::string name = line.substr(2, line.find(' ', 2) - 2);
    if (name != "help" && name != "completion") names.push_back(name);
  }
  return names;
}

// One row of a table for expectRuns: the arguments to pass and the three results to compare.
struct ExpectedRun {
  std::vector<std::string> args;
  // Also printed as the label when a comparison fails, so a row is found by its expected file.
  std::string expected;  // file in kPondmapCases
  int exitStatus;
  // The default lets a row stop after the exit status, and it then demands that standard error be
  // empty.
  std::string err = {};  // standard error: check's summary, or nothing
};

// Runs each row in workDir, but looks for the expected output in kPondmapCases whatever workDir
// is. That lets pondmap's expected files describe maps that live among ponddist's fixtures.
void expectRuns(const std::vector<ExpectedRun>& cases, const std::string& workDir) {
  for (const ExpectedRun& c : cases) {
    const ToolRun run = runPondmap(c.args, workDir);
    // EXPECT rather than ASSERT: a wrong row is reported and the remaining rows still run.
    EXPECT_EQ(run.exitStatus, c.exitStatus) << c.expected;
    EXPECT_EQ(run.out, readFile(kPondmapCases + "/" + c.expected)) << c.expected;
    EXPECT_EQ(run.err, c.err) << c.expected;
  }
}

// The order matters: closest reports maps in argument order, so reordering this list changes each
// expected file made with withSampleMaps.
const std::vector<std::string> kSampleMaps = {"example.map", "zero-length-path.map", "diagonal.map",
                                              "paths-no-ponds.map", "fields.map"};

// Takes the arguments by value and appends to that copy, so the subcommand and its options come
// first and the maps last.
std::vector<std::string> withSampleMaps(std::vector<std::string> args) {
  args.insert(args.end(), kSampleMaps.begin(), kSampleMaps.end());
  return args;
}

// Each output format has an expected file of its own, so a deliberate change to a format means
// replacing that file, not editing this test.
TEST(PondmapTest, ClosestAndPairsMatchByteForByte) {
  expectRuns(
      {
          {withSampleMaps({"closest"}), "closest.out", 0},
          {withSampleMaps({"closest", "--json"}), "closest.json", 0},
          {{"pairs", "example.map", "zero-length-path.map"}, "pairs.csv", 0},
          {{"pairs", "--format", "jsonl", "example.map", "zero-length-path.map"}, "pairs.jsonl", 0},
      },
      kMaps);
  // Tables for data tools: closest a row a map, pairs tab-separated.
  expectRuns(
      {
          {withSampleMaps({"closest", "--format", "csv"}), "closest.csv", 0},
          {{"pairs", "--format", "tsv", "--columns", "all", "example.map", "zero-length-path.map"},
           "pairs.tsv",
           0},
      },
      kMaps);
  // A vertex on the line, where ponddist's arithmetic is off in the sixth
  // decimal: the exact height says so.
  expectRuns({{{"closest", "on-the-line.map"}, "on-the-line.out", 0}}, kPondmapCases);
}

// The rows pin down check's exit status: 0 for nothing to report, 1 for warnings alone, 2 once
// there is an error. With --exit-zero the findings and the summary stay the same and just the
// status changes. The summary counts the files as well, including missing.map, which cannot be
// opened.
TEST(PondmapTest, CheckReportsWhatTheReadingChanges) {
  expectRuns(
      {
          {{"check", "messy.map"},
           "messy.check",
           2,
           "pondmap check: 1 error, 11 warnings in 1 file\n"},  // warnings, then an error
          {{"check", "--exit-zero", "messy.map"},               // annotates without failing a CI step
           "messy.check",
           0,
           "pondmap check: 1 error, 11 warnings in 1 file\n"},
          {{"check", "zero-and-trailing.map"},
           "zero-and-trailing.check",
           1,
           "pondmap check: 0 errors, 2 warnings in 1 file\n"},
          {{"check", "crlf.map"}, "empty.out", 0},
          // Goes on after an error, with the next file.
          {{"check", "short-paths.map", "missing.map", "zero-and-trailing.map"},
           "several.check",
           2,
           "pondmap check: 2 errors, 3 warnings in 3 files\n"},
      },
      kPondmapCases);
}

// A map is a path count, a line "x1 y1 x2 y2" for each path, a pond count, then for each pond a
// vertex count and its "x y" lines. Here the path's two ends coincide, and the wording of the
// warning depends on which vertices follow.
TEST(PondmapTest, CheckSaysWhatAPathOfLengthZeroGives) {
  ScratchDir dir;
  // In the first map the path is the point (5, 5). Vertex (5, 5) lies on it but (1, 1) does not,
  // and one vertex off the point is enough for the NaN wording. In the second map the single
  // vertex (2, 2) is on the point, so the distance is 0.
  const struct {
    std::string map;
    std::string warning;
  } cases[] = {
      {"1\n5 5 5 5\n1\n2\n1 1\n5 5\n", "it has no line, so its distances are NaN, and so is the result"},
      {"1\n2 2 2 2\n1\n1\n2 2\n", "it has no line, but every vertex lies on its point and measures 0"},
      {"1\n3 3 3 3\n1\n0\n", "it has no line, but the map has no vertex to measure against it"},
      {"1\n3 3 3 3\n", "it has no line"},  // the file ends before its ponds
  };
  for (const auto& c : cases) {
    // The same name is written anew for each case, so the expected text can name zero.map
    // throughout.
    writeFile(dir.file("zero.map"), c.map);
    const ToolRun run = runPondmap({"check", "zero.map"}, dir.path());
    // Only the first line is compared, because check quotes the source line below a finding unless
    // --no-source is given.
    EXPECT_EQ(firstLineOf(run.out),
              "zero.map:2:1: warning: path of length zero: " + c.warning + " [-Wzero-length-path]")
        << c.map;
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
       "tail.map:7:4: warning: text after the last announced vertex is never read [-Wunread-text]\n"},
      // No further than a mebibyte past the map, and said so.
      {std::string(3 << 20, ' '), 0,
       "tail.map:6:1: note: stopped looking for text after the map 1 MiB past its end [stopped-looking]\n"},
  };
  for (const auto& c : cases) {
    writeFile(dir.file("tail.map"), map + c.tail);
    const ToolRun run = runPondmap({"check", "--no-source", "tail.map"}, dir.path());
    // The tail's size labels the case, 70002, 70007 or 3145728, since printing the tail itself
    // would flood the log.
    EXPECT_EQ(run.exitStatus, c.exitStatus) << c.tail.size();
    EXPECT_EQ(run.out, c.out) << c.tail.size();
  }
  // An endless stream of blanks ends too (the timeout only keeps a failure
  // of this test from hanging the suite).
  const ToolRun endless = runPondmap({"check", "--no-source", "-"}, dir.path(),
                                     "{ printf '" + std::string("1\\n0 0 10 0\\n1\\n1\\n5 5\\n") +
                                         "'; yes ' '; } | timeout 60 \"$0\" \"$@\"; exit $?");
  // The script ends with the status of its pipeline's last command, timeout, which passes on
  // pondmap's own. Had the time run out it would be 124, so 0 also proves that pondmap stopped by
  // itself while yes was still writing.
  EXPECT_EQ(endless.exitStatus, 0);
  // rfind with position 0 can match only at the start, so this tests for a prefix. Input from "-"
  // is reported under the name <stdin>.
  EXPECT_EQ(endless.out.rfind(stopped, 0), 0u) << endless.out;
  EXPECT_NE(endless.out.find("stopped looking for text after the map 1 MiB past its end"), std::string::npos);
}

TEST(PondmapTest, AVertexOnAPathWithoutALineHasNoFoot) {
  ScratchDir dir;
  // Path 0 is the point (0, 0) and the pond's vertex is that same point. Path 1's line, y = x,
  // runs through it too, but the expected row names path 0.
  writeFile(dir.file("z2.map"), "2\n0 0 0 0\n1 1 2 2\n1\n1\n0 0\n");
  const ToolRun text = runPondmap({"closest", "z2.map"}, dir.path());
  EXPECT_EQ(text.exitStatus, 0);
  EXPECT_NE(
      text.out.find("  distance  0.000000  (the vertex is path 0's only point; a path of length zero has no "
                    "line and no foot)\n"),
      std::string::npos)
      << text.out;
  EXPECT_EQ(text.out.find("  foot "), std::string::npos);  // no foot row
  // Working out a foot on a path of length zero would divide by that length, so a "nan" in the
  // text would show that the special case had been missed.
  EXPECT_EQ(text.out.find("nan"), std::string::npos);
  const ToolRun json = runPondmap({"closest", "--json", "z2.map"}, dir.path());
  // JSON keeps the key and gives it null, so a reader finds the same fields whether or not there
  // is a foot.
  EXPECT_NE(json.out.find(R"("foot":null,)"), std::string::npos) << json.out;
}

TEST(PondmapTest, CheckSaysWhatWentWrongAndShowsWhere) {
  ScratchDir dir;
  // The excerpts are compared to the character. In the first map "0\t0" is one field, which leaves
  // three on the line. The tab is shown as the two characters \t, so the mark beneath that field
  // is 4 wide, and the one beneath the whole line is 9. Where the file ends after "0 0 1 1", seven
  // characters long, the place given is column 8, just past its end.
  const struct {
    std::string map;
    int exitStatus;
    std::string out;
  } cases[] = {
      // A tab in a line too short to read is named beside the error.
      {"1\n0\t0 10 0\n1\n2\n0 5\n3 4\n", 2,
       "m.map:2:1: warning: \"0\\t0\" holds a tab, which does not separate fields [-Wtab-in-field]\n"
       "    2 | 0\\t0 10 0\n"
       "      | ^~~~\n"
       "m.map:2:1: error: path line has 3 fields, needs 4 [too-few-fields]\n"
       "    2 | 0\\t0 10 0\n"
       "      | ^~~~~~~~~\n"},
      // Spaces at the ends of lines drop nothing.
      {"1\n0 0 10 0 \n1\n1\n5 5 \n", 0, ""},
      // ponddist's message, and what check makes of it.
      {"", 2,
       "m.map:1:1: error: path count: parsing \"\": invalid syntax [bad-count]\nm.map:1:1: note: the file is "
       "empty\n"},
      {"1\n0 0 1 1\n", 2,
       "m.map:2:8: error: pond count: parsing \"\": invalid syntax [bad-count]\n"
       "    2 | 0 0 1 1\n"
       "      |        ^\n"
       "m.map:2:8: note: the file ends before the pond count\n"
       "    2 | 0 0 1 1\n"
       "      |        ^\n"},
      {std::string(70000, '1') + "\n", 2,
       "m.map:1:1: error: path count: parsing \"\": invalid syntax [bad-count]\n"
       "m.map:1:1: note: the line is longer than 65535 bytes, so it reads as empty\n"},
      {"200\n", 2,
       "m.map:1:1: error: path count: parsing \"200\": value out of range [count-out-of-range]\n"
       "    1 | 200\n"
       "      | ^~~\n"
       "m.map:1:1: note: a path count is a whole number from 0 to 127\n"
       "    1 | 200\n"
       "      | ^~~\n"},
      {"1\n0 0 1 1\n1\n0\n", 1,
       "m.map:3:1: warning: no pair to measure: no pond has a vertex, so ponddist's result is the largest "
       "double, "
       "printed in 309 digits [-Wno-pair]\n"
       "    3 | 1\n"
       "      | ^\n"},
  };
  for (const auto& c : cases) {
    writeFile(dir.file("m.map"), c.map);
    const ToolRun run = runPondmap({"check", "m.map"}, dir.path());
    // The label is cut to 30 characters because one map has a line of 70000 digits, and
    // PrintToString escapes line feeds and makes the empty map visible as "".
    EXPECT_EQ(run.exitStatus, c.exitStatus) << testing::PrintToString(c.map.substr(0, 30));
    EXPECT_EQ(run.out, c.out) << testing::PrintToString(c.map.substr(0, 30));
  }
}

// Where a likely cause shows in the file, a note says it, at the cause.
TEST(PondmapTest, CheckHintsAtTheLikelyCause) {
  // The note starts with its own line and column, which may differ from the error's: a path count
  // one too high is noted at 1:1, where the count stands, not at the line where reading went
  // wrong.
  const struct {
    std::string map, note;
  } cases[] = {
      {"path-count-too-high.map",
       ":1:1: note: the path count says 2; 1 path line follows before line 3, which looks like the next "
       "count: the "
       "count may be one too high"},
      {"vertex-count-too-high.map",
       ":3:1: note: the vertex count says 2; 1 vertex line follows before line 5, which looks like the next "
       "count: "
       "the count may be one too high"},
      {"path-count-too-low.map",
       ":1:1: note: the path count says 1, but line 3 looks like one more path line: the count may be one "
       "too low"},
      {"commas.map",
       ":2:1: note: commas or semicolons separate nothing here: fields are separated by single spaces"},
      {"semicolons.map",
       ":2:1: note: commas or semicolons separate nothing here: fields are separated by single spaces"},
      {"byte-order-mark.map",
       ":1:1: note: the file begins with a byte-order mark (U+FEFF), read as part of the path count; save it "
       "without one"},
      {"carriage-returns.map",
       ":1:1: note: lines here end in a carriage return alone; ponddist ends a line only at a line feed, so "
       "they "
       "read as one line"},
      {"decimal-point.map",
       ":2:1: note: a number here has a decimal point; coordinates and counts are whole numbers of the grid"},
  };
  for (const auto& c : cases) {
    // Without --no-source an excerpt could stand between messages; with it each message is one
    // line.
    const ToolRun run = runPondmap({"check", "--no-source", c.map}, kPondmapCases + "/hints");
    // The note may come after other findings, so it is searched for anywhere in the output. The
    // file name in front and the line feed behind make the match cover the whole message.
    EXPECT_NE(run.out.find(c.map + c.note + "\n"), std::string::npos) << c.map << ":\n" << run.out;
  }
}

// --fix mends what the file likely means, says each mend, and touches no
// file it cannot make read cleanly; --diff shows the mends instead.
TEST(PondmapTest, CheckFixesWhatItCan) {
  ScratchDir dir;
  writeFile(dir.file("tabs.map"), "1\n0\t0\t10\t0\n1\n1\n3 4\n");
  writeFile(dir.file("stuck.map"), "1\n0 0\n");
  const ToolRun diff = runPondmap({"check", "--diff", "tabs.map"}, dir.path());
  // Status 1 means that there is something to mend. The last check of this test expects 0 from the
  // same command after the mend.
  EXPECT_EQ(diff.exitStatus, 1);
  EXPECT_EQ(diff.out,
            "--- a/tabs.map\n+++ b/tabs.map\n@@ -1,5 +1,5 @@\n 1\n-0\t0\t10\t0\n+0 0 10 0\n 1\n 1\n 3 4\n");
  EXPECT_EQ(readFile(dir.file("tabs.map")), "1\n0\t0\t10\t0\n1\n1\n3 4\n") << "--diff writes nothing";
  const ToolRun fixed = runPondmap({"check", "--fix", "tabs.map", "stuck.map"}, dir.path());
  // The error left in stuck.map decides the status, although tabs.map was mended in the same run.
  EXPECT_EQ(fixed.exitStatus, 2);
  EXPECT_EQ(
      fixed.err,
      "tabs.map:2: tabs, commas or semicolons between numbers made spaces [too-few-fields, tab-in-field]\n"
      "pondmap check: 1 error, 0 warnings in 1 of 2 files\n");
  // Reading the files back matters here: the messages alone would not show that the mended one was
  // written and the other left alone.
  EXPECT_EQ(readFile(dir.file("tabs.map")), "1\n0 0 10 0\n1\n1\n3 4\n");
  EXPECT_EQ(readFile(dir.file("stuck.map")), "1\n0 0\n");
  EXPECT_NE(fixed.out.find("stuck.map:2:1: error: path line has 2 fields, needs 4"), std::string::npos)
      << fixed.out;
  EXPECT_EQ(runPondmap({"check", "--diff", "tabs.map"}, dir.path()).exitStatus, 0) << "nothing left to mend";
}

// --fix rewrites regular files only, as fmt -i does: a FIFO once made it
// wait for ever, and a descriptor kept the old text's tail past the new.
// --diff quotes a name a header could not hold as it is.
TEST(PondmapTest, CheckFixRewritesRegularFilesOnlyAndDiffQuotesOddNames) {
  ScratchDir dir;
  const std::string tabs = "1\n0\t0\t10\t0\n1\n1\n3 4\n";
  writeFile(dir.file("tabs.map"), tabs);
  // ASSERT, since without the FIFO the next run would fail for another reason than the one tested.
  ASSERT_EQ(::mkfifo(dir.file("f.map").c_str(), 0600), 0);
  // Opening a FIFO to read waits for a writer, and there is none. If pondmap opened it, timeout
  // would end the run after 20 seconds with status 124 instead of the 2 expected below.
  const ToolRun fifo = runPondmap({"check", "--fix", "f.map"}, dir.path(), "exec timeout 20 \"$0\" \"$@\"");
  EXPECT_EQ(fifo.exitStatus, 2);
  EXPECT_EQ(fifo.err,
            "pondmap: check --fix: f.map is not a regular file; --fix rewrites regular files only\n");
  // The shell opens tabs.map for reading and writing as descriptor 3, which the tool inherits, so
  // /dev/fd/3 does lead to a regular file. It must be refused all the same, by its name.
  const ToolRun descriptor = runPondmap({"check", "--fix", "/dev/fd/3"}, dir.path(), "exec 3<>tabs.map");
  EXPECT_EQ(descriptor.exitStatus, 2);
  EXPECT_EQ(descriptor.err,
            "pondmap: check --fix: /dev/fd/3 is a descriptor of this process, not a file's name; give the "
            "file's own name\n");
  EXPECT_EQ(readFile(dir.file("tabs.map")), tabs);

  // Printed as it is, this name would break the header and put a line "+++ tabs.map" into the
  // diff, naming a different file that really exists in the directory.
  const std::string odd = "q.map\n+++ tabs.map\n\"";
  writeFile(dir.file(odd), tabs);
  const ToolRun diff = runPondmap({"check", "--diff", odd}, dir.path());
  EXPECT_EQ(diff.exitStatus, 1);
  // Everything before the first "@@" is the two header lines. Quoting turns each line feed into \n
  // and the double quote into \", so each name stays on one line.
  EXPECT_EQ(diff.out.substr(0, diff.out.find("@@")),
            "--- \"a/q.map\\n+++ tabs.map\\n\\\"\"\n+++ \"b/q.map\\n+++ tabs.map\\n\\\"\"\n");
  // patch may not be installed, so this part runs only where the shell finds it.
  if (::system("command -v patch >/dev/null") == 0) {
    writeFile(dir.file("fix.diff"), diff.out);
    // -p1 strips the a/ and b/ put before the name, so patch has to unquote the header to find the
    // file.
    const ToolRun patched = runTool("/bin/sh", {"-c", "patch -s -p1 < fix.diff"}, dir.path());
    EXPECT_EQ(patched.exitStatus, 0) << patched.out << patched.err;
    // tabs.map and the odd file start with the same text, so a patch applied to the wrong one
    // would have succeeded. Both files are therefore compared.
    EXPECT_EQ(readFile(dir.file("tabs.map")), tabs) << "patch mended the file the diff names, not another";
    EXPECT_EQ(readFile(dir.file(odd)), "1\n0 0 10 0\n1\n1\n3 4\n");
  }
}

// An editor that closes its end of the server's output ends the server
// with status 1, as the protocol has it, not by SIGPIPE.
TEST(PondmapTest, LanguageServerEndsCleanlyWhenTheEditorGoes) {
  ScratchDir dir;
  const std::string body = R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{}})";
  writeFile(dir.file("in"), "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  // The read end was closed before the server starts, so no process holds one and the first answer
  // written to the pipe fails. Had it still been open, that short answer would have fitted into
  // the pipe and the failure would not have occurred.
  const pid_t pid = spawnTool(PONDMAP_BINARY, {"lsp"}, dir.path(), ends[1], -1, "exec <in");
  ::close(ends[1]);
  EXPECT_EQ(waitForExit(pid), 1);
}

// A message as the protocol frames it.
std::string framed(const std::string& body) {
  // Content-Length counts the bytes of the body, which is what size() gives, and an empty line
  // ends the header. A wrong count would make the server misread each message after this one.
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// An editor may hand the server a non-blocking pipe and read it slowly:
// every answer must still arrive, and the session end as it would have.
TEST(PondmapTest, LanguageServerAnswersAClientThatReadsSlowly) {
  ScratchDir dir;
  const std::string map = generateMap(4, 6, 5);
  std::string escapedMap;
  // The map goes inside a JSON string, where a raw line feed is not allowed. Nothing else is
  // escaped, so the map must hold no quotes, backslashes or other control characters.
  for (const char c : map) escapedMap += c == '\n' ? std::string("\\n") : std::string(1, c);
  // The messages follow the protocol's order: initialize, initialized, then didOpen, which hands
  // over the text that the later requests ask about.
  std::string session = framed(R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{}})") +
                        framed(R"({"jsonrpc":"2.0","method":"initialized","params":{}})") +
                        framed(R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":)"
                               R"({"uri":"file:///big.map","languageId":"pondmap","version":1,"text":")" +
                               escapedMap + "\"}}}");
  // One hundred requests for the same document are there for the volume of their answers. Ids 1 to
  // 100 lie between the 0 of initialize and the 101 of shutdown, so no id is used twice.
  for (int id = 1; id <= 100; ++id) {
    session += framed(
        R"({"jsonrpc":"2.0","id":)" + std::to_string(id) +
        R"(,"method":"textDocument/documentSymbol","params":{"textDocument":{"uri":"file:///big.map"}}})");
  }
  // shutdown followed by exit is the orderly end of a session, for which the protocol gives status
  // 0; exit without shutdown gives 1.
  session += framed(R"({"jsonrpc":"2.0","id":101,"method":"shutdown"})") +
             framed(R"({"jsonrpc":"2.0","method":"exit"})");
  writeFile(dir.file("in"), session);
  // The same session with ordinary output first: its bytes are what the slow reader must receive
  // too.
  const ToolRun blocking = runTool(PONDMAP_BINARY, {"lsp"}, dir.path(), "exec <in");
  ASSERT_EQ(blocking.exitStatus, 0) << blocking.err;
  // 4 * 65536 is 262144 bytes, and a Linux pipe holds 65536 by default. With less output the
  // server might never meet a full pipe, and the comparison below would prove nothing.
  ASSERT_GT(blocking.out.size(), 4 * 65536u) << "the answers must fill the pipe several times";

  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // The flag belongs to the open pipe end, not to this process's descriptor, so the server
  // inherits it and gets EAGAIN from a write to a full pipe. The read end is separate and still
  // blocks, as the loop below needs.
  ASSERT_EQ(::fcntl(ends[1], F_SETFL, O_NONBLOCK), 0);
  ::fcntl(ends[0], F_SETFD, FD_CLOEXEC);
  const pid_t pid = spawnTool(PONDMAP_BINARY, {"lsp"}, dir.path(), ends[1], -1, "exec <in");
  ::close(ends[1]);
  std::string received;
  char buffer[4096];
  // read returns 0 once no process holds the write end, so this process had to close its own copy
  // after starting the server, or the loop would wait for ever.
  for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
    received.append(buffer, static_cast<size_t>(n));
    ::usleep(100);  // slower than the server writes
  }
  ::close(ends[0]);
  // The wait comes after the pipe is drained. The other way round, the server could be held up by
  // a full pipe while the test waited for it to exit.
  EXPECT_EQ(waitForExit(pid), 0);
  // Comparing the sizes first gives a short message when answers are lost or cut off.
  EXPECT_EQ(received.size(), blocking.out.size());
  // EXPECT_TRUE on the comparison instead of EXPECT_EQ, which would print both strings, hundreds
  // of kilobytes, on failure.
  EXPECT_TRUE(received == blocking.out) << "the answers to a slow reader differ";
}

TEST(PondmapTest, CheckTurnsWarningsOffOrIntoErrors) {
  const struct {
    std::vector<std::string> options;
    int exitStatus;
    std::string firstLine;
  } cases[] = {
      {{},
       1,
       "zero-and-trailing.map:2:1: warning: path of length zero: it has no line, so its distances are NaN, "
       "and so is the result [-Wzero-length-path]"},
      {{"-Wno-zero-length-path"},
       1,
       "zero-and-trailing.map:6:1: warning: text after the last announced vertex is never read "
       "[-Wunread-text]"},
      {{"-Wno-zero-length-path", "-Wno-unread-text"}, 0, ""},
      {{"-Werror=unread-text"},
       2,
       "zero-and-trailing.map:2:1: warning: path of length zero: it has no line, so its "
       "distances are NaN, and so is the result [-Wzero-length-path]"},
      {{"-Werror"},
       2,
       "zero-and-trailing.map:2:1: error: path of length zero: it has no line, so its distances are "
       "NaN, and so is the result [-Werror=zero-length-path]"},
      // A later flag undoes an earlier one, as after a project file's.
      {{"-Werror", "-Wno-error", "-Wno-zero-length-path", "-Wzero-length-path"},
       1,
       "zero-and-trailing.map:2:1: warning: path of length zero: it has no line, so its distances are NaN, "
       "and so is the result [-Wzero-length-path]"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"check", "--no-source"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("zero-and-trailing.map");
    const ToolRun run = runPondmap(args, kPondmapCases);
    // args[2] is the first option of the case, or the map's name for the case that has none, so
    // the index is valid for each.
    EXPECT_EQ(run.exitStatus, c.exitStatus) << args[2];
    EXPECT_EQ(firstLineOf(run.out), c.firstLine) << args[2];
  }
  const ToolRun colour = runPondmap({"check", "--color=always", "zero-and-trailing.map"}, kPondmapCases);
  // The escape sequences are bold for the place and bold magenta for the word "warning", each
  // followed by a reset so that the colour does not run on.
  EXPECT_EQ(colour.out.rfind("\x1b[1mzero-and-trailing.map:2:1:\x1b[0m \x1b[1;35mwarning:\x1b[0m ", 0), 0u);
  const ToolRun noColour = runPondmap({"check", "zero-and-trailing.map"}, kPondmapCases, "export NO_COLOR=1");
  EXPECT_EQ(noColour.out.find('\x1b'), std::string::npos);
  const ToolRun listed = runPondmap({"check", "--list-warnings"}, kPondmapCases);
  EXPECT_EQ(listed.exitStatus, 0);
  EXPECT_EQ(listed.out.rfind("empty-field ", 0), 0u);
}

TEST(PondmapTest, FmtWritesWhatPonddistReads) {
  // Two directories let the untidy and the formatted map have the same name, so the name cannot
  // make ponddist's two outputs differ.
  ScratchDir dir, canonical;
  // Said otherwise than fmt says it, but read as written: CR LF, signs and
  // leading zeros, a blank line after the map.
  const std::string untidy = "2\r\n+1 02 3 4\r\n5 5 5 5\r\n1\r\n2\r\n007 -0\r\n-128 +127\r\n\r\n";
  writeFile(dir.file("m.map"), untidy);
  const ToolRun formatted = runPondmap({"fmt", "m.map"}, dir.path());
  EXPECT_EQ(formatted.exitStatus, 0);
  // Each change keeps the value: "+1 02" becomes "1 2", "007 -0" becomes "7 0" and "+127" becomes
  // "127". The blank last line is gone, which is the one thing standard error reports.
  EXPECT_EQ(formatted.out, "2\n1 2 3 4\n5 5 5 5\n1\n2\n7 0\n-128 127\n");
  EXPECT_EQ(formatted.err, "m.map: dropped 1 line after the last vertex\n");
  // ponddist gives the same bytes for both, under the same name.
  writeFile(canonical.file("m.map"), formatted.out);
  // The central promise of fmt, checked with ponddist itself: the rewriting must not change what
  // is computed.
  EXPECT_EQ(runTool(PONDDIST_BINARY, {"m.map"}, canonical.path()).out,
            runTool(PONDDIST_BINARY, {"m.map"}, dir.path()).out);
  // Formatting formatted text must change nothing, or --check would reject fmt's own output.
  EXPECT_EQ(runPondmap({"fmt", "--quiet", "m.map"}, canonical.path()).out, formatted.out)
      << "not a fixed point";
  const ToolRun check = runPondmap({"fmt", "--check", "m.map"}, dir.path());
  EXPECT_EQ(check.exitStatus, 1);
  EXPECT_EQ(check.err, "would reformat m.map\n");
  EXPECT_EQ(runPondmap({"fmt", "--check", "m.map"}, canonical.path()).exitStatus, 0);

  // A map read otherwise than it is written is left as it is: its canonical
  // form would say what the file does not (here "+1  2" would become the
  // path from (1, 0)). Said, also quietly.
  const std::string messy = "2\r\n+1  2 3 4 5\r\n5 5 5 5\r\n1\r\n2\r\n007 -0\r\n300 x\r\nnever read\r\n\r\n";
  // The counts come from two lines. "+1  2 3 4 5" has an empty second field, read as 0, so the
  // path takes +1, 0, 2 and 3 and drops the fields 4 and 5. In "300 x" neither value can be read
  // as written. That makes 3 values and 2 fields, and "never read" is the text after the last
  // vertex.
  const std::string left =
      "pondmap: m.map: left as it is: 3 values read otherwise than written, 2 fields dropped and the text "
      "after "
      "the last vertex dropped; pondmap check m.map says where, and check --fix mends what it can\n";
  writeFile(dir.file("m.map"), messy);
  // Printing, rewriting in place and checking must all refuse such a map with the same message,
  // and --quiet must not hide it.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"fmt", "m.map"}, {"fmt", "-i", "--quiet", "m.map"}, {"fmt", "--check", "m.map"}}) {
    const ToolRun refused = runPondmap(args, dir.path());
    EXPECT_EQ(refused.exitStatus, 2) << args[1];
    EXPECT_EQ(refused.out, "") << args[1];
    EXPECT_EQ(refused.err, left) << args[1];
    // This matters most for -i, which would otherwise have replaced the file.
    EXPECT_EQ(readFile(dir.file("m.map")), messy) << args[1];
  }
  // For CI: an annotation at the first line that differs (here the first,
  // ended by CR LF), at the first line read leniently, and one on a file
  // that cannot be read; nothing on standard error.
  writeFile(dir.file("u.map"), untidy);
  writeFile(dir.file("bad.map"), "1\n0 0\n");
  const ToolRun annotated =
      runPondmap({"fmt", "--check", "--format", "github", "u.map", "m.map", "bad.map"}, dir.path());
  // One status covers three files: u.map alone would give 1, but the other two cannot be
  // formatted, which gives 2.
  EXPECT_EQ(annotated.exitStatus, 2);
  EXPECT_EQ(
      annotated.out,
      "::error file=u.map,line=1,title=fmt::not in fmt's canonical form; pondmap fmt -i u.map writes it so\n"
      "::error file=m.map,line=2,title=fmt::m.map: left as it is: 3 values read otherwise than written, 2 "
      "fields dropped and the text after the last vertex dropped; pondmap check m.map says where, and check "
      "--fix mends what it can\n"
      "::error file=bad.map,line=2,title=fmt::bad.map:2: path line has 2 fields, needs 4\n");
  EXPECT_EQ(annotated.err, "");

  // In place: the file with an error stays as it was, the other is
  // rewritten, and the status says that one failed.
  ::chmod(dir.file("u.map").c_str(), 0600);
  // bad.map comes first to show that its failure does not keep u.map from being rewritten. -q
  // silences the message about the dropped line, so the error is all that standard error holds.
  const ToolRun inPlace = runPondmap({"fmt", "-i", "-q", "bad.map", "u.map"}, dir.path());
  EXPECT_EQ(inPlace.exitStatus, 2);
  EXPECT_EQ(inPlace.err, "pondmap: bad.map:2: path line has 2 fields, needs 4\n");
  EXPECT_EQ(readFile(dir.file("bad.map")), "1\n0 0\n");
  EXPECT_EQ(readFile(dir.file("u.map")), formatted.out);
  struct stat status = {};
  ASSERT_EQ(::stat(dir.file("u.map").c_str(), &status), 0);
  // The mask leaves the permission bits and drops the file type. A rewrite must not widen the 0600
  // that was set before it.
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  // Without -i or --check the formatted text goes to standard output, where two maps would run
  // together, so more than one is refused before anything is written.
  const ToolRun several = runPondmap({"fmt", "u.map", "u.map"}, dir.path());
  EXPECT_EQ(several.exitStatus, 2);
  EXPECT_EQ(several.out, "");
}

// A file that ends before a count it needs: ponddist names the line it was
// after (3), which the file does not have; pondmap's front ends all give
// the line where the file ends, where an editor or a CI annotation finds it.
TEST(PondmapTest, OneProblemHasOnePlaceInEveryFrontEnd) {
  ScratchDir dir;
  // The count promises two paths but one line follows. The file ends there, and the problem is
  // reported at the pond count, not as a second path that is absent.
  writeFile(dir.file("trunc.map"), "2\n0 0 10 0\n");
  const std::string message = "trunc.map:2: pond count: parsing \"\": invalid syntax";
  // ponddist's wording is checked too, so a change in the line it names would show here and not
  // leave the comparison out of date.
  EXPECT_EQ(
      runTool(PONDDIST_BINARY, {"trunc.map"}, dir.path()).err.rfind("panic: trunc.map:3: pond count", 0), 0u);
  EXPECT_EQ(runPondmap({"closest", "trunc.map"}, dir.path()).err, "pondmap: " + message + "\n");
  EXPECT_EQ(runPondmap({"fmt", "trunc.map"}, dir.path()).err, "pondmap: " + message + "\n");
  EXPECT_EQ(runPondmap({"fmt", "--check", "--format", "github", "trunc.map"}, dir.path()).out,
            "::error file=trunc.map,line=2,title=fmt::" + message + "\n");
  const ToolRun checked = runPondmap({"check", "--no-source", "trunc.map"}, dir.path());
  // check gives a column as well: the last line, "0 0 10 0", has 8 characters, so the file ends at
  // column 9.
  EXPECT_NE(checked.out.find("trunc.map:2:9: error: pond count: parsing \"\": invalid syntax [bad-count]\n"),
            std::string::npos)
      << checked.out;
}

// fmt reads what a map is, and as much past it as check looks, never the
// whole of an endless or enormous input: the same few megabytes of memory
// as ponddist.
TEST(PondmapTest, FmtReadsNoFurtherThanItMust) {
  ScratchDir dir;
  // /dev/zero supplies bytes without a line feed or an end. The first line grows past the limit
  // and so reads as empty, hence parsing "". Reading on for the line's end would run into
  // timeout's 124.
  const ToolRun zeros =
      runPondmap({"fmt", "--check", "/dev/zero"}, dir.path(), "exec timeout 20 \"$0\" \"$@\"");
  EXPECT_EQ(zeros.exitStatus, 2);
  EXPECT_EQ(zeros.err, "pondmap: /dev/zero:1: path count: parsing \"\": invalid syntax\n");
  // A map, then text for ever, within a memory limit (where a sanitizer,
  // which needs terabytes of address space, allows one).
  const std::string limit = kUnderAddressSanitizer ? "" : "ulimit -v 200000; ";
  // "0\n0\n" is a complete map with no paths and no ponds, and yes '' then sends empty lines
  // without end. ulimit -v counts in KiB, so 200000 is roughly 195 MiB of address space, and
  // storing the whole input would soon exceed it.
  const ToolRun endless = runPondmap(
      {"fmt", "-"}, dir.path(), limit + "{ printf '0\\n0\\n'; yes ''; } | timeout 20 \"$0\" \"$@\"; exit $?");
  EXPECT_EQ(endless.exitStatus, 0) << endless.err;
  EXPECT_EQ(endless.out, "0\n0\n");
  // Just the start and the end of the message are checked. The number between them depends on how
  // far fmt looked, and "more than" admits that it did not see the end of the input.
  EXPECT_TRUE(endless.err.starts_with("<stdin>: dropped more than ")) << endless.err;
  EXPECT_TRUE(endless.err.ends_with(" lines after the last vertex\n")) << endless.err;
}

// -i rewrites regular files, whole, and says what it dropped only once it
// has.
TEST(PondmapTest, FmtInPlaceRewritesRegularFilesOnly) {
  ScratchDir dir;
  // The map has something for fmt to do in each way: CR LF endings, a plus sign and a blank line
  // after the end. An unwanted rewrite would therefore change its bytes.
  const std::string map = "1\r\n0 0 +10 0\r\n0\r\n\r\n";
  writeFile(dir.file("o.map"), map);
  const ToolRun descriptor = runPondmap({"fmt", "-q", "-i", "/dev/fd/3"}, dir.path(), "exec 3<>o.map");
  EXPECT_EQ(descriptor.exitStatus, 2);
  EXPECT_EQ(
      descriptor.err,
      "pondmap: fmt -i: /dev/fd/3 is a descriptor of this process, not a file's name; give the file's own "
      "name\n");
  EXPECT_EQ(readFile(dir.file("o.map")), map);
  ASSERT_EQ(::mkfifo(dir.file("f.map").c_str(), 0600), 0);
  const ToolRun fifo = runPondmap({"fmt", "-i", "f.map"}, dir.path(), "exec timeout 20 \"$0\" \"$@\"");
  EXPECT_EQ(fifo.exitStatus, 2);
  EXPECT_EQ(fifo.err, "pondmap: fmt -i: f.map is not a regular file; -i rewrites regular files only\n");
  // A rewrite that fails has dropped nothing.
  ::chmod(dir.path().c_str(), 0777);
  ::chmod(dir.file("o.map").c_str(), 0444);
  // The directory is open to all and the file is read-only, so it is the file's own mode that
  // causes the refusal. A process with root's rights would be let past that mode, hence the
  // prelude from asNobody().
  const ToolRun failed = runPondmap({"fmt", "-i", "o.map"}, dir.path(), asNobody());
  EXPECT_EQ(failed.exitStatus, 2);
  // The whole of standard error is compared, so a "dropped 1 line" message ahead of the failure
  // would be caught.
  EXPECT_EQ(failed.err, "pondmap: write o.map: Permission denied\n");
  EXPECT_EQ(readFile(dir.file("o.map")), map);
  ::chmod(dir.file("o.map").c_str(), 0644);
  const ToolRun done = runPondmap({"fmt", "-i", "o.map"}, dir.path());
  EXPECT_EQ(done.exitStatus, 0);
  // The same command now succeeds, and this time the dropped line is reported.
  EXPECT_EQ(done.err, "o.map: dropped 1 line after the last vertex\n");
  EXPECT_EQ(readFile(dir.file("o.map")), "1\n0 0 10 0\n0\n");
}

// -o for every subcommand that writes, its extension choosing the format
// where --format does not, and no header where asked.
TEST(PondmapTest, OutputFilesAndTheirFormats) {
  ScratchDir dir;
  writeFile(dir.file("example.map"), readFile(kMaps + "/example.map"));
  // The start of each file is enough to tell the formats apart. The .out ending names no format
  // and gives closest's plain text, while p.txt is tab-separated because --format says so. With
  // --no-header the file starts at the first row of data.
  const struct {
    std::vector<std::string> args;
    std::string file, begins;
  } cases[] = {
      {{"closest", "-o", "c.tsv"}, "c.tsv", "index\tfile\tpairs\t"},
      {{"closest", "-o", "c.csv", "--no-header"}, "c.csv", "0,example.map,2,4.000000,"},
      {{"closest", "-o", "c.json"}, "c.json", "{\"maps\":["},
      {{"closest", "-o", "c.out"}, "c.out", "map 0  example.map\n"},
      {{"pairs", "-o", "p.jsonl"}, "p.jsonl", "{\"map\":0,"},
      {{"pairs", "--no-header", "--format", "tsv", "-o", "p.txt"}, "p.txt", "0\t0\t0\t0\t0\t5\t"},
      {{"check", "-o", "c.sarif"}, "c.sarif", "{\"version\":\"2.1.0\""},
      {{"export", "-o", "e.wkt"}, "e.wkt", "kind\tmap\tfile\t"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back("example.map");
    const ToolRun run = runPondmap(args, dir.path());
    EXPECT_EQ(run.exitStatus, 0) << c.file << ": " << run.err;
    // With -o the result goes to the file alone, and nothing may be repeated on standard output.
    EXPECT_EQ(run.out, "") << c.file;
    EXPECT_EQ(readFile(dir.file(c.file)).substr(0, c.begins.size()), c.begins) << c.file;
  }
}

// What would be ignored, or written under another format's name, is
// refused instead; a folder of no maps is no map read.
TEST(PondmapTest, NothingSilentlyIgnored) {
  ScratchDir dir;
  writeFile(dir.file("example.map"), readFile(kMaps + "/example.map"));
  std::filesystem::create_directory(dir.file("none"));
  // The hint follows complaints about the command line itself. The rows for export after the -o
  // and --format checks of its own end without it, so it is added row by row.
  const std::string kMore = "\nRun with --help for more information.\n";
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"pairs", "--format", "jsonl", "-o", "x.csv"},
       "pondmap: -o: x.csv names a csv file, but --format is jsonl; give the name its own format's "
       "extension" +
           kMore},
      {{"draw", "-o", "x.csv"},
       "pondmap: -o: x.csv names a csv file, which this writes none of (svg, png, pdf, html)" + kMore},
      {{"draw", "--format", "pdf", "-o", "x.png"},
       "pondmap: -o: x.png names a png file, but --format is pdf; give the name its own format's extension" +
           kMore},
      {{"draw", "--dpi", "300", "-o", "x.svg"},
       "pondmap: --dpi: only a PNG has dots per inch; the format is svg" + kMore},
      {{"closest", "--top", "3", "--format", "csv"},
       "pondmap: --top: a table of a row a map has no room for the nearest pairs; give --format json or "
       "jsonl (or "
       "pondmap pairs --max-distance)" +
           kMore},
      {{"closest", "--by", "h_exact"}, "pondmap: --by requires --top" + kMore},
      {{"pairs", "--by", "d_segment"}, "pondmap: --by requires --max-distance" + kMore},
      {{"export", "-o", "x.foo"}, "pondmap: -o x.foo: .foo names no format export writes; give --format\n"},
      {{"export", "--format", "nosuch"},
       "pondmap: --format nosuch: none of geojson, wkt, GPKG, SQLite, FlatGeobuf, ESRI Shapefile, "
       "GeoJSONSeq, "
       "KML, GML, CSV\n"},
      {{"export", "--format", "geojson", "-o", "x.gpkg"},
       "pondmap: -o x.gpkg: a .gpkg file is no geojson file; give the name its format's extension\n"},
      {{"export", "--layers", "pairs"},
       "pondmap: --layers pairs: the pairs are a table, which geojson cannot hold; give a format such as "
       "GPKG, or "
       "use pondmap pairs\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back("example.map");
    const ToolRun run = runPondmap(args, dir.path());
    // The label joins the subcommand and the last argument given, leaving out the map that was
    // appended.
    EXPECT_EQ(run.exitStatus, 2) << c.args.front() << " " << c.args.back();
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
  const ToolRun folder = runPondmap({"closest", "none"}, dir.path());
  EXPECT_EQ(folder.exitStatus, 2);
  EXPECT_EQ(folder.err, "pondmap: read none: no file named *.map in it\n");
  // -k goes on past an input that cannot be read, but the status still reports the failure.
  const ToolRun kept = runPondmap({"closest", "-k", "none", "example.map"}, dir.path());
  EXPECT_EQ(kept.exitStatus, 2);
  EXPECT_EQ(kept.err, "pondmap: read none: no file named *.map in it\n");
  // The folder keeps its place in the numbering: it was input 0, so the map after it is map 1, not
  // map 0.
  EXPECT_NE(kept.out.find("map 1  example.map"), std::string::npos);
  const ToolRun checked = runPondmap({"check", "none"}, dir.path());
  EXPECT_EQ(checked.exitStatus, 2);
  // check treats an unreadable input as a finding, so the message goes to standard output with a
  // place and a rule name, not to standard error.
  EXPECT_EQ(checked.out, "none:1:1: error: read none: no file named *.map in it [cannot-read]\n");
}

// Help names each option's value as a word, without CLI11's own marks:
// a check's description after a colon (X,Y:X,Y), "Excludes:".
TEST(PondmapTest, HelpNamesValuesAsWords) {
  const std::vector<std::string> commands = subcommandsListed();
  // Guards the loop below: if the help's layout changed and no names were found, the loop would
  // pass without checking anything.
  EXPECT_GE(commands.size(), 7u);
  for (const std::string& command : commands) {
    const ToolRun help = runPondmap({command, "--help"});
    EXPECT_EQ(help.exitStatus, 0) << command;
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) {
      // Rows that describe an option start with two spaces and a dash; headings and continued
      // descriptions are passed over.
      if (!line.starts_with("  -")) continue;
      // The part before the first run of three spaces is the option's names and value. The colon
      // is looked for there alone, since a description may well contain one.
      const std::string opts = line.substr(0, line.find("   ", 2));
      EXPECT_EQ(opts.find(':'), std::string::npos) << command << ": " << line;
      EXPECT_EQ(line.find("Excludes"), std::string::npos) << command << ": " << line;
    }
  }
}

// completion without a shell writes the one $SHELL names.
TEST(PondmapTest, CompletionFollowsTheLoginShell) {
  // Compared with the output for the shell named outright, so this test needs no change when the
  // completion script does.
  EXPECT_EQ(runPondmap({"completion"}, kMaps, "export SHELL=/usr/bin/fish").out,
            runPondmap({"completion", "fish"}).out);
  const ToolRun other = runPondmap({"completion"}, kMaps, "export SHELL=/bin/tcsh");
  EXPECT_EQ(other.exitStatus, 2);
  EXPECT_EQ(other.out, "");
  EXPECT_EQ(other.err,
            "pondmap: SHELL: \"tcsh\" ($SHELL) is none of bash, zsh or fish; give one\n"
            "Run with --help for more information.\n");
}

TEST(PondmapTest, CommandLine) {
  const std::string kMore = "Run with --help for more information.";
  // The order of the members is the order in each row: arguments, status, the beginning of
  // standard output, and the whole of standard error. Output is compared by its beginning, so help
  // texts can grow without a change here, while error messages are held to the letter.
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
      {{"draw", "--help"}, 0, "One picture of every map", ""},
      {{}, 2, "", "pondmap: A subcommand is required\n" + kMore + "\n"},
      {{"closest"}, 2, "", "pondmap: MAP is required\n" + kMore + "\n"},
      {{"measure", "example.map"},
       2,
       "",
       "pondmap: measure: no such subcommand; pondmap help lists them\n" + kMore + "\n"},
      {{"clsoest", "example.map"},
       2,
       "",
       "pondmap: clsoest: no such subcommand; did you mean closest?\n" + kMore + "\n"},
      {{"che", "example.map"},
       2,
       "",
       "pondmap: che: no such subcommand; did you mean check?\n" + kMore + "\n"},
      {{"help", "pairs"}, 0, "Every pair of path and pond vertex", ""},
      {{"help", "nosuch"},
       2,
       "",
       "pondmap: SUBCOMMAND: \"nosuch\" is none of closest, pairs, check, draw, export, fmt or lsp\n" +
           kMore + "\n"},
      {{"help", "clsoest"},
       2,
       "",
       "pondmap: SUBCOMMAND: \"clsoest\" is none of closest, pairs, check, draw, export, fmt or lsp; did "
       "you mean closest?\n" +
           kMore + "\n"},
      // A rule as check names it, or as -W gives it, copied from a command line.
      {{"check", "--explain", "-Wno-empty-field"}, 0, "Two spaces in a row", ""},
      {{"check", "--explain", "-Werror=tab-in-field"}, 0, "A tab does not separate fields", ""},
      {{"check", "--explain", "emptyfield"},
       3,  // check's own failure, apart from the 2 of an error in a map
       "",
       "pondmap: --explain: \"emptyfield\" is no rule; did you mean empty-field?\n" + kMore + "\n"},
      {{"completion", "tcsh"},
       2,
       "",
       "pondmap: SHELL: \"tcsh\" is none of bash, zsh or fish\n" + kMore + "\n"},
      // Mistakes said in pondmap's words: what was given and what is taken.
      {{"closest", "--bogus", "example.map"},
       2,
       "",
       "pondmap: --bogus: no such option of closest; a file whose name starts with - goes after -- (pondmap "
       "closest -- --bogus) or with ./ in front\n" +
           kMore + "\n"},
      {{"--versoin"}, 2, "", "pondmap: --versoin: no such option; did you mean --version?\n" + kMore + "\n"},
      {{"-V"}, 2, "", "pondmap: -V: no such option; did you mean --version?\n" + kMore + "\n"},
      {{"closest", "--fromat", "json", "example.map"},
       2,
       "",
       "pondmap: --fromat: no such option of closest; did you mean --format?\n" + kMore + "\n"},
      {{"pairs", "--format", "csv", "--format", "jsonl", "example.map"},
       2,
       "",
       "pondmap: --format: given twice, as \"csv\" and as \"jsonl\"; give it once\n" + kMore + "\n"},
      {{"pairs", "--format", "csv", "--format", "csv", "example.map"}, 0, "map,path,", ""},
      {{"closest", "--json", "--json", "example.map"}, 0, "{\"maps\":", ""},
      {{"pairs", "--format", "xml", "example.map"},
       2,
       "",
       "pondmap: --format: \"xml\" is none of csv, tsv or jsonl\n" + kMore + "\n"},
      {{"pairs", "--columns", "h,bogus", "example.map"},
       2,
       "",
       "pondmap: --columns: \"bogus\" is no column; the columns are "
       "map,path,pond,vertex,x,y,alpha,c,cinitial,"
       "ainitial,h,h_exact,file,x1,y1,x2,y2,foot_x,foot_y,t,d_segment, or all\n" +
           kMore + "\n"},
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
      {{"draw", "--columns", "0", "example.map"},
       2,
       "",
       "pondmap: --columns: \"0\" is outside 1 to 100 columns\n" + kMore + "\n"},
      {{"draw", "--scale", "both", "example.map"},
       2,
       "",
       "pondmap: --scale: \"both\" is none of shared or panel\n" + kMore + "\n"},
      {{"draw", "--columns", "3", "--scale", "panel", "example.map"}, 0, "<?xml", ""},
      // Counts are whole numbers in range, and a column comes once.
      {{"closest", "--top", "-1", "example.map"},
       2,
       "",
       "pondmap: --top: \"-1\" is outside 0 to 2147483647 pairs\n" + kMore + "\n"},
      {{"closest", "--top", "99999999999999999999", "example.map"},
       2,
       "",
       "pondmap: --top: \"99999999999999999999\" is not a whole number of pairs (0 to 2147483647)\n" + kMore +
           "\n"},
      {{"pairs", "--columns", "h,h", "example.map"},
       2,
       "",
       "pondmap: --columns: \"h\" is given twice\n" + kMore + "\n"},
  };
  for (const auto& c : cases) {
    // The case without arguments has no first or last element to name, so it gets a label of its
    // own.
    const std::string name = c.args.empty() ? "(none)" : c.args[0] + " " + c.args.back();
    const ToolRun run = runPondmap(c.args);
    EXPECT_EQ(run.exitStatus, c.exitStatus) << name;
    EXPECT_EQ(run.out.substr(0, c.outStart.size()), c.outStart) << name;
    // An empty prefix matches any output, so a row that expects none needs this stricter
    // comparison.
    if (c.outStart.empty()) {
      EXPECT_EQ(run.out, "") << name;
    }
    EXPECT_EQ(run.err, c.err) << name;
  }
}

TEST(PondmapTest, ReadFailuresAreReportedAsPonddistsWithNothingWritten) {
  // The last name holds an escape character. In the message it must appear as the four characters
  // \x1b, so that a file's name cannot send commands to the terminal.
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
    // In the first case example.map can be read, yet nothing is printed for it: without -k one
    // unreadable map means no output at all, rather than a result that looks complete.
    EXPECT_EQ(run.out, "") << c.args.back();
    EXPECT_EQ(run.err, c.err) << c.args.back();
  }
}

TEST(PondmapTest, StandardInputAndTheEndOfOptions) {
  // The prelude's redirection is relative to the working directory, so it opens the fixture in
  // kMaps.
  const ToolRun fromInput = runPondmap({"closest", "-"}, kMaps, "exec <example.map");
  EXPECT_EQ(fromInput.exitStatus, 0);
  EXPECT_EQ(firstLineOf(fromInput.out), "map 0  <stdin>");

  ScratchDir dir;
  // A file named like a real option shows that "--" ends the options: were it ignored, closest
  // would switch to JSON and complain that it had no map.
  writeFile(dir.file("--json"), readFile(kMaps + "/example.map"));
  const ToolRun afterDashes = runPondmap({"closest", "--", "--json"}, dir.path());
  EXPECT_EQ(afterDashes.exitStatus, 0);
  EXPECT_EQ(firstLineOf(afterDashes.out), "map 0  --json");
}

TEST(PondmapTest, ASmallStackLimitIsNoCrash) {
  // ulimit -s counts in KiB, so these are stacks of 256 and 128 KiB. A large array in a function's
  // frame, or deep recursion, would crash here while passing under the usual limit.
  for (const std::string limit : {"256", "128"}) {
    for (const std::string command : {"closest", "pairs", "check", "draw"}) {
      const ToolRun run = runPondmap({command, "example.map"}, kMaps, "ulimit -s " + limit);
      EXPECT_EQ(run.exitStatus, 0) << command << " under ulimit -s " << limit;
      EXPECT_EQ(run.err, "") << command << " under ulimit -s " << limit;
      // One comparison covers both expectations: check has nothing to say about example.map and
      // must print nothing, while the other three must print something.
      EXPECT_EQ(run.out.empty(), command == "check") << command << " under ulimit -s " << limit;
    }
  }
}

TEST(PondmapTest, AFailedWriteIsAnError) {
  // The map has a path of length zero so that check, too, has something to write. For a map
  // without findings it prints nothing, and no write could fail.
  const std::vector<std::vector<std::string>> commands = {{"closest", "zero-length-path.map"},
                                                          {"pairs", "zero-length-path.map"},
                                                          {"check", "zero-length-path.map"},
                                                          {"draw", "zero-length-path.map"},
                                                          {"--help"},
                                                          {"--version"},
                                                          {"draw", "--help"}};
  for (const std::vector<std::string>& args : commands) {
    const std::string command = args[0] + " " + args.back();
    // Writing to /dev/full fails as if the disk were full, and ">&-" starts the tool with standard
    // output closed.
    for (const std::string prelude : {"exec >/dev/full", "exec >&-"}) {
      const ToolRun run = runPondmap(args, kMaps, prelude);
      // check keeps 1 and 2 for what it finds in a map, so a failure of its own is 3, which a
      // script can tell apart from a faulty map.
      EXPECT_EQ(run.exitStatus, args[0] == "check" ? 3 : 2) << command << " " << prelude;
      // The reason after the prefix is left open, because the two preludes make the write fail in
      // different ways.
      EXPECT_EQ(run.err.rfind("pondmap: write error: ", 0), 0u)
          << command << " " << prelude << ": " << run.err;
    }
  }
}

}  // namespace
