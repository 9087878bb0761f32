// End-to-end: pondmap over many maps: the same rows for any number of
// threads, keep-going past a map that cannot be read, closest as JSON Lines
// streamed map by map, folders and --files0-from, and the progress line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tool_run_test_util.h"

namespace {

const std::string kMaps = PONDDIST_CASES;

ToolRun runPondmap(const std::vector<std::string>& args, const std::string& workDir,
                   const std::string& prelude = "") {
  return runTool(PONDMAP_BINARY, args, workDir, prelude);
}

// A folder of generated maps of a few sizes, with the sample maps beside.
class ManyMapsTest : public testing::Test {
 protected:
  ManyMapsTest() {
    const int sizes[][3] = {{3, 2, 5}, {20, 10, 30}, {0, 2, 2}, {127, 3, 127}, {5, 0, 0}, {60, 60, 8}};
    for (size_t i = 0; i < std::size(sizes); ++i) {
      const std::string name = "gen" + std::to_string(i) + ".map";
      writeFile(dir_.file(name),
                generateMap(sizes[i][0], sizes[i][1], sizes[i][2], static_cast<uint32_t>(i + 7)));
      maps_.push_back(name);
    }
    for (const std::string name : {"example.map", "zero-length-path.map", "diagonal.map", "fields.map"}) {
      writeFile(dir_.file(name), readFile(std::string(kMaps).append("/").append(name)));
      maps_.push_back(name);
    }
  }
  std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& maps) const {
    args.insert(args.end(), maps.begin(), maps.end());
    return args;
  }

  ScratchDir dir_;
  std::vector<std::string> maps_;
};

TEST_F(ManyMapsTest, PairsAreTheSameBytesForAnyNumberOfThreads) {
  for (const std::string format : {"csv", "jsonl"}) {
    const ToolRun one = runPondmap(with({"pairs", "--format", format, "-j", "1"}, maps_), dir_.path());
    ASSERT_EQ(one.exitStatus, 0) << one.err;
    for (const std::string threads : {"2", "3", "8", "1024"}) {
      const ToolRun many = runPondmap(with({"pairs", "--format", format, "-j", threads}, maps_), dir_.path());
      EXPECT_EQ(many.exitStatus, 0) << many.err;
      EXPECT_TRUE(many.out == one.out) << format << " with -j " << threads << " differs";
    }
  }
}

// A line of a map: the numbers with a space between.
std::string joinedLine(std::initializer_list<int> numbers) {
  std::string line;
  for (const int number : numbers) {
    if (!line.empty()) line += ' ';
    line += std::to_string(number);
  }
  return line + "\n";
}

// A map across the whole range: 127 paths, three ponds of 127 vertices;
// 48,387 pairs.
std::string fullRangeMap() {
  std::string map = "127\n";
  for (int i = 0; i < 127; ++i) map += joinedLine({i - 64, -100, 64 - i, 100});
  map += "3\n";
  for (int j = 0; j < 3; ++j) {
    map += "127\n";
    for (int i = 0; i < 127; ++i) map += joinedLine({i - 64, j});
  }
  return map;
}

// What the system refuses, threads or memory, is gone around or ends the
// run with a message; it never hangs, and never cuts a row.
TEST_F(ManyMapsTest, PairsWithinTheSystemsLimits) {
  if (kUnderAddressSanitizer) GTEST_SKIP() << "address-space and thread limits cannot hold a sanitized tool";
  writeFile(dir_.file("m.map"), fullRangeMap());
  const std::vector<std::string> args = {"pairs", "-j", "2", "m.map"};
  // Under each limit the rows are made, or the run ends with the message
  // after whole rows: never an abort, a hang or a row cut short.
  for (const std::string limit : {"16000", "20000", "24000", "32000"}) {
    const ToolRun run =
        runPondmap(args, dir_.path(), "ulimit -v " + limit + "; exec timeout 60 \"$0\" \"$@\"");
    EXPECT_TRUE(run.exitStatus == 0 || run.exitStatus == 2) << limit << ": " << run.exitStatus;
    if (run.exitStatus == 2) {
      EXPECT_TRUE(run.err.ends_with("pondmap: out of memory\n")) << limit << ": " << run.err;
    }
    EXPECT_TRUE(run.out.empty() || run.out.ends_with("\r\n")) << "a row cut short under " << limit;
  }
  // A user allowed two threads in all: one for pondmap, one to make rows.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to limit an unprivileged user's processes";
  ::chmod(dir_.path().c_str(), 0755);
  const ToolRun one = runPondmap({"pairs", "-j", "1", "m.map"}, dir_.path());
  const ToolRun limited = runPondmap(args, dir_.path(),
                                     "exec prlimit --nproc=2 timeout 60 setpriv --reuid=65534 "
                                     "--regid=65534 --clear-groups \"$0\" \"$@\"");
  EXPECT_EQ(limited.exitStatus, 0) << limited.err;
  // One thread, or none where other runs as nobody hold the other place.
  EXPECT_TRUE(limited.err.starts_with("pondmap: could start only ")) << limited.err;
  EXPECT_TRUE(
      limited.err.ends_with(" of 2 threads (Resource temporarily unavailable); the output is the same\n"))
      << limited.err;
  EXPECT_TRUE(limited.out == one.out);
}

TEST_F(ManyMapsTest, TopRowsLineUp) {
  writeFile(dir_.file("m.map"), fullRangeMap());
  const ToolRun top = runPondmap({"closest", "--top", "12", "m.map"}, dir_.path());
  ASSERT_EQ(top.exitStatus, 0) << top.err;
  // The rows under "top": each column starts where the first row's does.
  std::vector<std::string> rows;
  for (size_t at = top.out.find("nearest first\n") + 14; top.out.compare(at, 2, "  ") == 0;) {
    const size_t end = top.out.find('\n', at);
    rows.push_back(top.out.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_EQ(rows.size(), 12u) << top.out;
  for (const std::string& row : rows) {
    EXPECT_EQ(row.find("  0.0"), rows.front().find("  0.0")) << top.out;
    EXPECT_EQ(row.find("path"), rows.front().find("path")) << top.out;
    EXPECT_EQ(row.rfind('('), rows.front().rfind('(')) << top.out;
  }
}

TEST_F(ManyMapsTest, ThreadsByTheProcessorsThisProcessMayUse) {
  const ToolRun help =
      runTool("/usr/bin/taskset", {"-c", "0", PONDMAP_BINARY, "pairs", "--help"}, dir_.path());
  EXPECT_NE(help.out.find("-j,--jobs N=1 "), std::string::npos) << help.out;
}

TEST_F(ManyMapsTest, KeepGoingPassesOverWhatCannotBeRead) {
  const std::string error = "pondmap: open missing.map: No such file or directory\n";
  const std::vector<std::string> good = {"example.map", "diagonal.map"};
  // The bad map first, in the middle and last: the others as without it,
  // and their indices are their places among the maps given.
  for (size_t at = 0; at <= good.size(); ++at) {
    std::vector<std::string> given = good;
    given.insert(given.begin() + static_cast<ptrdiff_t>(at), "missing.map");
    const ToolRun closest = runPondmap(with({"closest", "-k"}, given), dir_.path());
    EXPECT_EQ(closest.exitStatus, 2);
    EXPECT_EQ(closest.err, error);
    EXPECT_NE(closest.out.find("smallest    0.000000  (map " + std::to_string(at == 2 ? 1 : 2) +
                               "; 1 map skipped)\n"),
              std::string::npos)
        << closest.out;
    const ToolRun lines = runPondmap(with({"closest", "-k", "--format", "jsonl"}, given), dir_.path());
    EXPECT_EQ(lines.exitStatus, 2);
    EXPECT_NE(
        lines.out.find(R"({"index":)" + std::to_string(at) +
                       R"(,"file":"missing.map","error":"open missing.map: No such file or directory"})"),
        std::string::npos)
        << lines.out;
    for (const std::string command : {"pairs", "draw"}) {
      const ToolRun run = runPondmap(with({command, "--keep-going"}, given), dir_.path());
      EXPECT_EQ(run.exitStatus, 2) << command;
      EXPECT_EQ(run.err, error) << command;
      EXPECT_NE(run.out, "") << command;
    }
  }
  const ToolRun json =
      runPondmap(with({"closest", "-k", "--json"}, {"missing.map", "example.map"}), dir_.path());
  EXPECT_NE(
      json.out.find(R"("smallest":{"text":"4.000000","distance":3.9999999999999996,"map":1,"skipped":1})"),
      std::string::npos)
      << json.out;
  // Without -k, all or nothing, as ever.
  const ToolRun strict = runPondmap({"closest", "example.map", "missing.map"}, dir_.path());
  EXPECT_EQ(strict.exitStatus, 2);
  EXPECT_EQ(strict.out, "");
  // But JSON Lines stream: the records before stay, the failure gets its
  // own, and the run ends there.
  const ToolRun streamed =
      runPondmap({"closest", "--format", "jsonl", "example.map", "missing.map", "diagonal.map"}, dir_.path());
  EXPECT_EQ(streamed.exitStatus, 2);
  EXPECT_EQ(streamed.err, error);
  EXPECT_EQ(streamed.out.substr(streamed.out.find('\n') + 1),
            R"({"index":1,"file":"missing.map","error":"open missing.map: No such file or directory"})"
            "\n");
  // A picture numbers its maps by the maps given, as every subcommand does.
  const ToolRun picture = runPondmap({"draw", "-k", "missing.map", "example.map"}, dir_.path());
  EXPECT_NE(picture.out.find(">map 1  example.map<"), std::string::npos);
  EXPECT_EQ(picture.out.find(">map 0 "), std::string::npos);
}

TEST_F(ManyMapsTest, AFolderThatCannotBeListedIsAMapThatCannotBeRead) {
  std::filesystem::create_directories(dir_.file("d/ok"));
  std::filesystem::create_directories(dir_.file("d/locked"));
  writeFile(dir_.file("d/ok/a.map"), readFile(dir_.file("example.map")));
  ::chmod(dir_.path().c_str(), 0755);
  ::chmod(dir_.file("d/locked").c_str(), 0);
  const std::string error = "read d/locked: Permission denied";
  const ToolRun kept =
      runPondmap({"closest", "-k", "--format", "jsonl", "d", "diagonal.map"}, dir_.path(), asNobody());
  EXPECT_EQ(kept.exitStatus, 2);
  EXPECT_EQ(kept.err, "pondmap: " + error + "\n");
  EXPECT_NE(kept.out.find(R"({"index":0,"file":"d/locked","error":")" + error + "\"}"), std::string::npos)
      << kept.out;
  EXPECT_NE(kept.out.find(R"({"index":1,"file":"d/ok/a.map","pairs":2)"), std::string::npos) << kept.out;
  EXPECT_NE(kept.out.find(R"({"index":2,"file":"diagonal.map")"), std::string::npos) << kept.out;
  const ToolRun strict = runPondmap({"closest", "d", "diagonal.map"}, dir_.path(), asNobody());
  EXPECT_EQ(strict.exitStatus, 2);
  EXPECT_EQ(strict.err, "pondmap: " + error + "\n");
  const ToolRun checked = runPondmap({"check", "d"}, dir_.path(), asNobody());
  EXPECT_EQ(checked.exitStatus, 2);
  EXPECT_EQ(checked.out, "d/locked:1:1: error: " + error + " [cannot-read]\n");
  ::chmod(dir_.file("d/locked").c_str(), 0755);
}

TEST_F(ManyMapsTest, JsonLinesComeMapByMap) {
  // The second map is a FIFO: pondmap blocks opening it, and the first
  // record must already be readable then.
  ASSERT_EQ(::mkfifo(dir_.file("later.map").c_str(), 0600), 0);
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t pid = spawnTool(PONDMAP_BINARY, {"closest", "--format", "jsonl", "example.map", "later.map"},
                              dir_.path(), out[1]);
  ::close(out[1]);
  std::string first;
  char ch = 0;
  while (::read(out[0], &ch, 1) == 1 && ch != '\n') first += ch;
  EXPECT_EQ(first.rfind(R"({"index":0,"file":"example.map","pairs":2,"text":"4.000000")", 0), 0u) << first;
  writeFile(dir_.file("later.map"), readFile(dir_.file("diagonal.map")));
  const std::string rest = readAllFrom(out[0]);
  ::close(out[0]);
  EXPECT_EQ(waitForExit(pid), 0);
  EXPECT_EQ(rest.rfind(R"({"index":1,"file":"later.map")", 0), 0u) << rest;
}

TEST_F(ManyMapsTest, FoldersAndNamesFromAFile) {
  std::filesystem::create_directories(dir_.file("tree/b"));
  std::filesystem::create_directories(dir_.file("tree/a"));
  writeFile(dir_.file("tree/b/one.map"), readFile(dir_.file("example.map")));
  writeFile(dir_.file("tree/a/two.map"), readFile(dir_.file("diagonal.map")));
  writeFile(dir_.file("tree/a/notes.txt"), "not a map");
  ASSERT_EQ(::symlink("../../example.map", dir_.file("tree/a/link.map").c_str()), 0);  // not followed
  const ToolRun walked = runPondmap({"closest", "--format", "jsonl", "tree"}, dir_.path());
  EXPECT_EQ(walked.exitStatus, 0) << walked.err;
  EXPECT_NE(walked.out.find(R"({"index":0,"file":"tree/a/two.map")"), std::string::npos) << walked.out;
  EXPECT_NE(walked.out.find(R"({"index":1,"file":"tree/b/one.map")"), std::string::npos) << walked.out;
  EXPECT_EQ(walked.out.find("link.map"), std::string::npos);

  writeFile(dir_.file("names"), std::string("diagonal.map\0example.map\0", 25));
  const ToolRun named = runPondmap({"closest", "--files0-from", "names"}, dir_.path());
  const ToolRun given = runPondmap({"closest", "diagonal.map", "example.map"}, dir_.path());
  EXPECT_EQ(named.exitStatus, 0) << named.err;
  EXPECT_EQ(named.out, given.out);
  const ToolRun fromInput = runPondmap({"closest", "--files0-from", "-"}, dir_.path(), "exec <names");
  EXPECT_EQ(fromInput.out, given.out);

  const struct {
    std::vector<std::string> args;
    std::string err;
  } refused[] = {
      {{"closest", "-", "-"},
       "pondmap: - (standard input) is given more than once, but can be read only once\n"},
      {{"closest", "--files0-from", "empty-name"}, "pondmap: --files0-from empty-name: an empty file name\n"},
      {{"closest", "--files0-from", "folder"}, "pondmap: --files0-from: read folder: Is a directory\n"},
  };
  writeFile(dir_.file("empty-name"), std::string("example.map\0\0", 13));
  std::filesystem::create_directory(dir_.file("folder"));
  for (const auto& c : refused) {
    const ToolRun run = runPondmap(c.args, dir_.path());
    EXPECT_EQ(run.exitStatus, 2) << c.args.back();
    EXPECT_EQ(run.err, c.err);
  }
}

TEST_F(ManyMapsTest, ProgressOnATerminalOnly) {
  const int pseudoTerminal = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (pseudoTerminal < 0) GTEST_SKIP() << "no pseudo-terminal can be had here: " << std::strerror(errno);
  ::close(pseudoTerminal);
  // Long enough to pass the quiet first second: the pairs of the largest
  // map, three times over, into /dev/null.
  writeFile(dir_.file("big.map"), generateMap(127, 127, 127));
  const std::vector<std::string> args = {"pairs", "-j", "1", "big.map", "big.map", "big.map"};
  std::string command = PONDMAP_BINARY;
  for (const std::string& arg : args) command += " " + arg;
  const ToolRun terminal =
      runTool("/usr/bin/script", {"-qec", command + " >/dev/null", "/dev/null"}, dir_.path());
  EXPECT_NE(terminal.out.find(" of 3 maps ("), std::string::npos) << "no progress shown on a terminal";
  EXPECT_NE(terminal.out.find(" left"), std::string::npos) << "no time left once a map was done";
  EXPECT_NE(terminal.out.find(" pairs a second"), std::string::npos);
  EXPECT_EQ(terminal.out.substr(terminal.out.size() - 4), "\r\x1b[K") << "the line was not erased at the end";
  // Standard error a file: nothing; forced, something.
  const ToolRun file = runPondmap(args, dir_.path(), "exec >/dev/null");
  EXPECT_EQ(file.err, "");
  std::vector<std::string> forcedArgs = args;
  forcedArgs.insert(forcedArgs.begin() + 1, "--progress");
  const ToolRun forced = runPondmap(forcedArgs, dir_.path(), "exec >/dev/null");
  EXPECT_NE(forced.err.find(" of 3 maps ("), std::string::npos) << forced.err;
}

}  // namespace
