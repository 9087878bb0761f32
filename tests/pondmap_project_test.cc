// End-to-end: a project's settings (pondmap.toml) as check and fmt find and
// take them, and check's baseline.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tool_run_test_util.h"

namespace {

// A path of length zero (line 2) and text after the map (line 6).
constexpr const char* kWarnedMap = "1\n5 5 5 5\n1\n1\n1 1\ntrailing words\n";

ToolRun runPondmap(const std::vector<std::string>& args, const std::string& workDir) {
  return runTool(PONDMAP_BINARY, args, workDir, "");
}

// A project: its settings at the top, a folder of its own settings below,
// and what the top's exclude leaves out.
class ProjectTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"maps/sub", "archive"}) std::filesystem::create_directories(dir_.file(folder));
    writeFile(dir_.file("pondmap.toml"),
              "exclude = [\"archive\", \"*.js.map\"]\n\n[check]\n"
              "warnings = [\"no-unread-text\", \"-Werror=zero-length-path\"]\n\n[fmt]\nquiet = true\n");
    writeFile(dir_.file("maps/a.map"), kWarnedMap);
    writeFile(dir_.file("archive/old.map"), kWarnedMap);
    writeFile(dir_.file("app.js.map"), "{\"version\":3,\"mappings\":\"AAAA\"}\n");
    // The nearest settings hold, whole: none of the top's here.
    writeFile(dir_.file("maps/sub/pondmap.toml"), "[check]\nwarnings = []\n");
    writeFile(dir_.file("maps/sub/b.map"), kWarnedMap);
  }

  ScratchDir dir_;
};

TEST_F(ProjectTest, EachMapTakesTheNearestSettingsAboveIt) {
  const ToolRun run =
      runPondmap({"check", "--no-source", "maps", "app.js.map", "archive/old.map"}, dir_.path());
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(
      run.out,
      "maps/a.map:2:1: error: path of length zero: it has no line, so its distances are NaN, and so is "
      "the result [-Werror=zero-length-path]\n"
      "maps/sub/b.map:2:1: warning: path of length zero: it has no line, so its distances are NaN, and so "
      "is the result [-Wzero-length-path]\n"
      "maps/sub/b.map:6:1: warning: text after the last announced vertex is never read [-Wunread-text]\n");
  EXPECT_EQ(run.err, "pondmap check: 1 error, 2 warnings in 2 files\n");
}

TEST_F(ProjectTest, TheCommandLineComesAfterTheSettingsAndCanSetThemAside) {
  const struct {
    std::vector<std::string> options;
    int exitStatus;
    std::string err;
  } cases[] = {
      // -W after the project's: the warning on again, the error a warning again.
      {{"-Wunread-text", "-Wno-error=zero-length-path"},
       1,
       "pondmap check: 0 errors, 4 warnings in 2 files\n"},
      // No settings at all: every map, the excluded ones too, as they are.
      {{"--isolated"}, 1, "pondmap check: 0 errors, 6 warnings in 3 files\n"},
      // One project file for every map: the sub-folder's own is not read.
      {{"--config", "pondmap.toml"}, 2, "pondmap check: 2 errors, 0 warnings in 2 files\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"check", "--no-source"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {"maps", "archive"});
    const ToolRun run = runPondmap(args, dir_.path());
    EXPECT_EQ(run.exitStatus, c.exitStatus) << c.options[0];
    EXPECT_EQ(run.err, c.err) << c.options[0];
  }
}

TEST_F(ProjectTest, ASettingPondmapDoesNotHaveIsAMistakeNamedWhereItIs) {
  const std::string file = dir_.file("pondmap.toml");
  const struct {
    std::string settings;
    std::string err;
  } cases[] = {
      {"chekc = 1\n", ":1:1: no setting \"chekc\"; pondmap has exclude, [check] and [fmt]"},
      {"[check]\nwarning = []\n", ":2:1: [check] has no setting \"warning\"; it has warnings"},
      {"exclude = \"archive\"\n", ":1:11: exclude is a list of texts, [\"...\"]"},
      {"[check]\nwarnings = [\"no-such\"]\n",
       ":2:13: \"such\" is no warning; pondmap check --list-warnings names them"},
      {"[fmt]\nquiet = 1\n", ":2:9: quiet is true or false"},
      {"[check\n", ":1:7: not TOML: Error while parsing table header: expected ']', saw '\\n'"},
  };
  for (const auto& c : cases) {
    writeFile(file, c.settings);
    const ToolRun run = runPondmap({"check", "maps/a.map"}, dir_.path());
    EXPECT_EQ(run.exitStatus, 3) << c.settings;  // check itself failed: it checked nothing
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "pondmap: " + file + c.err + "\n") << c.settings;
  }
}

TEST_F(ProjectTest, FmtLeavesOutWhatIsExcludedAndIsQuietWhereTold) {
  // Under the top's settings, quiet: the blank line it drops goes unsaid.
  writeFile(dir_.file("maps/c.map"), "0\r\n0\r\n\r\n");
  const ToolRun run = runPondmap({"fmt", "-i", "maps/c.map", "archive/old.map"}, dir_.path());
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(readFile(dir_.file("maps/c.map")), "0\n0\n");
  EXPECT_EQ(readFile(dir_.file("archive/old.map")), kWarnedMap);
  // Under the sub-folder's own settings, which are not quiet.
  writeFile(dir_.file("maps/sub/b.map"), "1\n5 5 5 5\n1\n1\n1 1\n\n\n");
  const ToolRun said = runPondmap({"fmt", "-i", "maps/sub/b.map"}, dir_.path());
  EXPECT_EQ(said.exitStatus, 0);
  EXPECT_EQ(said.err, "maps/sub/b.map: dropped 2 lines after the last vertex\n");
}

// What the project's settings make an error stops fmt as it stops check:
// formatting the file would hide it. Said whatever quiet says.
TEST_F(ProjectTest, FmtLeavesAMapWithAnErrorAsItIs) {
  const std::string map = "1\r\n5 5 5 5\r\n1\r\n1\r\n1 1\r\n";
  writeFile(dir_.file("maps/a.map"), map);
  const ToolRun run = runPondmap({"fmt", "-i", "maps/a.map"}, dir_.path());
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(
      run.err,
      "pondmap: maps/a.map: left as it is: check calls line 2 an error [zero-length-path]; pondmap check "
      "maps/a.map says where, and check --fix mends what it can\n");
  EXPECT_EQ(readFile(dir_.file("maps/a.map")), map);
  // The same map under the sub-folder's settings, where it is a warning.
  writeFile(dir_.file("maps/sub/b.map"), map);
  EXPECT_EQ(runPondmap({"fmt", "-i", "maps/sub/b.map"}, dir_.path()).exitStatus, 0);
  EXPECT_EQ(readFile(dir_.file("maps/sub/b.map")), "1\n5 5 5 5\n1\n1\n1 1\n");
}

TEST_F(ProjectTest, ABaselineKeepsOnlyNewFindings) {
  const ToolRun made = runPondmap(
      {"check", "--isolated", "--format", "sarif", "--exit-zero", "-o", "base.sarif", "maps"}, dir_.path());
  ASSERT_EQ(made.exitStatus, 0) << made.err;
  // Nothing new: nothing said, the findings all known.
  const ToolRun same = runPondmap({"check", "--isolated", "--baseline", "base.sarif", "maps"}, dir_.path());
  EXPECT_EQ(same.exitStatus, 0);
  EXPECT_EQ(same.out, "");
  // Lines moved down by one added above them, and a new mistake (a tab
  // that makes one field of two, where ponddist then stops): only it.
  writeFile(dir_.file("maps/a.map"), "1\n5 5 5 5\n1\n2\n1\t1\n1 1\ntrailing words\n");
  const ToolRun moved =
      runPondmap({"check", "--isolated", "--no-source", "--baseline", "base.sarif", "maps"}, dir_.path());
  EXPECT_EQ(moved.exitStatus, 2);
  EXPECT_EQ(moved.out.find("maps/a.map:5:"), 0u) << moved.out;
  EXPECT_EQ(moved.out.find("maps/a.map:2:"), std::string::npos) << moved.out;
  EXPECT_NE(moved.err.find("; 3 more in the baseline\n"), std::string::npos) << moved.err;
  // A baseline that is none is said, and checks nothing.
  for (const char* none : {
           R"({"runs": [{"tool": {"driver": {"name": "pondmap"}}, "results": [{"ruleId": "x"}]}]})",
           R"({"runs": {"results": 1}})",  // once an empty baseline, that knew nothing
           R"({"runs": [{"tool": {"driver": {"name": "pondmap"}}, "results": {}}]})",
           R"({"runs": [{"tool": {"driver": {"name": "ruff"}}, "results": []}]})",
       }) {
    writeFile(dir_.file("bad.sarif"), none);
    const ToolRun bad = runPondmap({"check", "--baseline", "bad.sarif", "maps"}, dir_.path());
    EXPECT_EQ(bad.exitStatus, 3) << none;
    EXPECT_EQ(bad.out, "") << none;
    EXPECT_EQ(bad.err.rfind("pondmap: --baseline: bad.sarif: not pondmap check's SARIF", 0), 0u) << bad.err;
  }
}

}  // namespace
