// End-to-end: run the built ponddist on fixture maps and compare standard
// output byte for byte, the exit status, and the error message.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tool_run_test_util.h"

namespace {

const std::string kCases = PONDDIST_CASES;

// ponddist, started the way the helpers start any tool.
pid_t spawnPonddist(const std::vector<std::string>& args, const std::string& workDir, int outFd,
                    int errFd = -1, const std::string& prelude = "") {
  return spawnTool(PONDDIST_BINARY, args, workDir, outFd, errFd, prelude);
}

ToolRun runPonddist(const std::vector<std::string>& args, const std::string& workDir = kCases,
                    const std::string& prelude = "") {
  return runTool(PONDDIST_BINARY, args, workDir, prelude);
}

const std::string kLargestDouble =
    "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171"
    "540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508"
    "455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858"
    "368.000000";

// A good run: the arguments, and the file holding the expected output.
struct ReportCase {
  std::vector<std::string> args;
  std::string expected;
};

// Run each case in `mapDir` and compare its output with the file in
// `expectedDir`, byte for byte; a good run writes nothing to standard error.
void expectReports(const std::vector<ReportCase>& cases, const std::string& mapDir,
                   const std::string& expectedDir) {
  for (const ReportCase& c : cases) {
    const ToolRun run = runPonddist(c.args, mapDir);
    EXPECT_EQ(run.exitStatus, 0) << c.expected;
    EXPECT_EQ(run.out, readFile(expectedDir + "/" + c.expected)) << c.expected;
    EXPECT_EQ(run.err, "") << c.expected;
  }
}

TEST(EndToEndTest, ReportsMatchByteForByte) {
  expectReports(
      {
          {{"example.map"}, "example.out"},
          {{"example-crlf.map"}, "example.out"},  // CR LF and no final line feed
          {{"example.map", "example.map"}, "example-twice.out"},
          {{"behind-start.map"}, "behind-start.out"},
          {{"diagonal.map"}, "diagonal.out"},  // collinear vertices measure 0
          {{"zero-length-path.map"}, "zero-length-path.out"},
          {{"short-pond.map"}, "short-pond.out"},  // missing vertices are (0, 0)
          {{"own-map-only.map", "example.map"}, "own-map-only.out"},
          {{"paths-no-ponds.map", "ponds-no-paths.map"}, "nothing-measured.out"},
          {{"fields.map"}, "fields.out"},  // odd fields, ignored extra lines
      },
      kCases, kCases);
}

TEST(EndToEndTest, ExamplesMatchTheirExpectedOutput) {
  const std::string examples = PONDDIST_EXAMPLES;
  expectReports(
      {
          {{"pond.map"}, "pond.out"},
          {{"lake-district.map"}, "lake-district.out"},
          {{"diagonal.map"}, "diagonal.out"},
          {{"lake-district.map", "river-valley.map"}, "lake-district+river-valley.out"},
      },
      examples, examples + "/expected");
}

TEST(EndToEndTest, NoArgumentsPrintsOnlyTheLargestDouble) {
  const ToolRun run = runPonddist({});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out, "The max distance is: " + kLargestDouble);
}

// Bad runs: status 2, nothing on standard output, and this first line of
// the message.
TEST(EndToEndTest, BadInputStopsWithAClearMessage) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"missing.map"}, "panic: open missing.map: No such file or directory"},
      {{""}, "panic: open : No such file or directory"},
      {{"-"}, "panic: open -: No such file or directory"},  // no options
      {{"--help"}, "panic: open --help: No such file or directory"},
      // A directory opens, then fails to read: the count line is empty.
      {{"."}, R"(panic: .:1: path count: parsing "": invalid syntax)"},
      {{"empty.map"}, R"(panic: empty.map:1: path count: parsing "": invalid syntax)"},
      {{"bom.map"}, R"(panic: bom.map:1: path count: parsing "\ufeff2": invalid syntax)"},
      {{"short-paths.map"}, R"(panic: short-paths.map:3: pond count: parsing "": invalid syntax)"},
      {{"count-out-of-range.map"},
       R"(panic: count-out-of-range.map:4: vertex count: parsing "300": value out of range)"},
      {{"negative-count.map"}, "panic: negative-count.map:1: path count -2 is negative"},
      {{"few-path-fields.map"}, "panic: few-path-fields.map:2: path line has 3 fields, needs 4"},
      {{"few-vertex-fields.map"}, "panic: few-vertex-fields.map:5: vertex line has 1 field, needs 2"},
      // Any bad file stops the run before anything is written.
      {{"example.map", "empty.map"}, R"(panic: empty.map:1: path count: parsing "": invalid syntax)"},
  };
  for (const auto& c : cases) {
    const ToolRun run = runPonddist(c.args);
    EXPECT_EQ(run.exitStatus, 2) << c.args.back();
    EXPECT_EQ(run.out, "") << c.args.back();
    EXPECT_EQ(firstLineOf(run.err), c.message) << c.args.back();
  }
}

TEST(EndToEndTest, FatalStopReportsTheActiveCalls) {
  const ToolRun run = runPonddist({"example.map", "count-out-of-range.map"});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.err,
            "panic: count-out-of-range.map:4: vertex count: parsing \"300\": value out of range\n"
            "\n"
            "active calls, innermost first:\n"
            "\tparsePonds: pond 2 of 2\n"
            "\tparseMap: reading \"count-out-of-range.map\"\n"
            "\tmain: reading argument 2 of 2\n");
}

TEST(EndToEndTest, LineLengthLimit) {
  // A line may hold 65,535 bytes before its line feed, a CR included, and a
  // last line without line feed no more. The fillers are spaces: extra empty
  // fields, which are ignored.
  const std::string pathFiller(65535 - 8, ' ');    // after "0 0 10 0"
  const std::string vertexFiller(65535 - 3, ' ');  // after "3 4"
  const struct {
    std::string name;
    std::string content;
    int badLine;  // 0: reads fine and reports the example's output
  } cases[] = {
      {"longest.map", "1\n0 0 10 0" + pathFiller + "\n1\n2\n0 5\n3 4\n", 0},
      {"longest-last.map", "1\n0 0 10 0\n1\n2\n0 5\n3 4" + vertexFiller, 0},
      {"too-long.map", "1\n0 0 10 0" + pathFiller + " \n1\n2\n0 5\n3 4\n", 2},
      {"too-long-crlf.map", "1\r\n0 0 10 0" + pathFiller + "\r\n1\r\n2\r\n0 5\r\n3 4\r\n", 2},
      {"too-long-last.map", "1\n0 0 10 0\n1\n2\n0 5\n3 4" + vertexFiller + " ", 6},
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    writeFile(dir.file(c.name), c.content);
    const ToolRun run = runPonddist({c.name}, dir.path());
    if (c.badLine == 0) {
      EXPECT_EQ(run.exitStatus, 0) << c.name;
      EXPECT_EQ(run.out, readFile(kCases + "/example.out")) << c.name;
    } else {
      EXPECT_EQ(run.exitStatus, 2) << c.name;
      EXPECT_EQ(run.out, "") << c.name;
      EXPECT_EQ(firstLineOf(run.err), "panic: " + c.name + ":" + std::to_string(c.badLine) +
                                          ": line longer than 65535 bytes: token too long");
    }
  }
}

TEST(EndToEndTest, OddPathsAreOpenedAsGiven) {
  ScratchDir dir;
  const std::string example = readFile(kCases + "/example.map");
  const std::string names[] = {"with space.map", "-leading-dash.map", "new\nline.map", "latin1-\xe9.map"};
  for (const std::string& name : names) {
    writeFile(dir.file(name), example);
    const ToolRun run = runPonddist({name}, dir.path());
    EXPECT_EQ(run.exitStatus, 0) << name;
    EXPECT_EQ(run.out, readFile(kCases + "/example.out")) << name;
  }
}

TEST(EndToEndTest, NamesInMessagesCannotActOnTheTerminal) {
  // Control bytes, broken UTF-8 and invisible characters show as escapes;
  // every printable name, quotes and backslashes included, reads as given.
  const struct {
    std::string name;
    std::string shown;
  } cases[] = {
      {"x\x1b]0;TITLE\a\x1b[2J\rforged", R"(x\x1b]0;TITLE\a\x1b[2J\rforged)"},
      {"gone\nmissing.map", R"(gone\nmissing.map)"},
      {"lone-\xff.map", R"(lone-\xff.map)"},
      {"bom-\xef\xbb\xbf.map", R"(bom-\ufeff.map)"},
      {R"(say "hi" \ bye.map)", R"(say "hi" \ bye.map)"},
      {"caf\xc3\xa9 \xe6\xb1\xa0.map", "caf\xc3\xa9 \xe6\xb1\xa0.map"},
  };
  for (const auto& c : cases) {
    const ToolRun run = runPonddist({c.name});
    EXPECT_EQ(run.exitStatus, 2) << c.shown;
    EXPECT_EQ(firstLineOf(run.err), "panic: open " + c.shown + ": No such file or directory");
  }
  // The same holds where a file opens and its content is at fault.
  ScratchDir dir;
  writeFile(dir.file("bad\x1b[2J.map"), "");
  const ToolRun run = runPonddist({"bad\x1b[2J.map"}, dir.path());
  EXPECT_EQ(firstLineOf(run.err), R"(panic: bad\x1b[2J.map:1: path count: parsing "": invalid syntax)");
}

TEST(EndToEndTest, AFailedWriteEndsTheRunAsAFailure) {
  const struct {
    std::string prelude;
    std::string message;
  } cases[] = {
      {"exec >/dev/full", "panic: write standard output: No space left on device"},
      {"exec >&-", "panic: write standard output: Bad file descriptor"},
  };
  for (const auto& c : cases) {
    const ToolRun run = runPonddist({"example.map"}, kCases, c.prelude);
    EXPECT_EQ(run.exitStatus, 2) << c.prelude;
    EXPECT_EQ(run.err, c.message + "\n\nactive calls, innermost first:\n\tmain: reporting\n") << c.prelude;
  }
}

TEST(EndToEndTest, OutputCutByAFailedWriteHasNoHole) {
  // A file-size limit with its signal ignored: the write that reaches the
  // limit is cut short, and nothing after it may be written.
  ScratchDir dir;
  writeFile(dir.file("big.map"), generateMap(20, 10, 100));
  const ToolRun whole = runPonddist({"big.map"}, dir.path());
  ASSERT_EQ(whole.exitStatus, 0);
  const ToolRun cut = runPonddist({"big.map"}, dir.path(), "ulimit -f 100; trap '' XFSZ");
  EXPECT_EQ(cut.exitStatus, 2);
  EXPECT_EQ(firstLineOf(cut.err), "panic: write standard output: File too large");
  EXPECT_GT(cut.out.size(), 0u);
  EXPECT_LT(cut.out.size(), whole.out.size());
  EXPECT_TRUE(whole.out.compare(0, cut.out.size(), cut.out) == 0) << "the cut output is no prefix";
}

TEST(EndToEndTest, RunningOutOfMemoryIsAClearError) {
  if (kUnderAddressSanitizer) GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
  // Every map is held until the end: enough large maps exhaust 40 MB. Where
  // the address space runs out varies from run to run, and the report must
  // come whole every time, so the run is repeated.
  ScratchDir dir;
  writeFile(dir.file("big.map"), generateMap(127, 127, 127));
  const std::vector<std::string> args(200, "big.map");
  for (int attempt = 1; attempt <= 8; ++attempt) {
    const ToolRun run = runPonddist(args, dir.path(), "ulimit -v 40000");
    EXPECT_EQ(run.exitStatus, 2) << "attempt " << attempt;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(firstLineOf(run.err), "panic: out of memory reading big.map") << "attempt " << attempt;
  }
}

TEST(EndToEndTest, ASmallStackLimitIsNoCrash) {
  for (const std::string limit : {"256", "128"}) {
    const ToolRun run = runPonddist({"example.map"}, kCases, "ulimit -s " + limit);
    EXPECT_EQ(run.exitStatus, 0) << "ulimit -s " << limit;
    EXPECT_EQ(run.out, readFile(kCases + "/example.out")) << "ulimit -s " << limit;
  }
}

TEST(EndToEndTest, NonBlockingOutputLosesNothing) {
  // A parent may hand over a non-blocking pipe; a slow reader then makes
  // writes meet a full pipe. Every byte must still arrive, the 200 KB
  // listing included.
  ScratchDir dir;
  writeFile(dir.file("big.map"), generateMap(2, 127, 127));
  const ToolRun blocking = runPonddist({"big.map"}, dir.path());
  ASSERT_EQ(blocking.exitStatus, 0);
  ASSERT_GT(blocking.out.size(), 40 * 65536u);

  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  ASSERT_EQ(::fcntl(pipeEnds[1], F_SETFL, O_NONBLOCK), 0);
  ::fcntl(pipeEnds[0], F_SETFD, FD_CLOEXEC);
  const pid_t pid = spawnPonddist({"big.map"}, dir.path(), pipeEnds[1]);
  ::close(pipeEnds[1]);

  std::string received;
  char buffer[16384];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    received.append(buffer, static_cast<size_t>(n));
    ::usleep(50);  // slower than the writer
  }
  ::close(pipeEnds[0]);
  EXPECT_EQ(waitForExit(pid), 0);
  EXPECT_EQ(received.size(), blocking.out.size());
  EXPECT_TRUE(received == blocking.out) << "the non-blocking output differs";
}

TEST(EndToEndTest, AGoneReaderEndsTheRunAsForAnyFilter) {
  ScratchDir dir;
  writeFile(dir.file("big.map"), generateMap(20, 10, 100));
  for (const bool ignorePipeSignal : {false, true}) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ::close(pipeEnds[0]);  // the reader is gone before the first write
    const int errFd = ::open(dir.file("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // The child inherits the disposition; ponddist keeps it as it finds it.
    const auto previous = std::signal(SIGPIPE, ignorePipeSignal ? SIG_IGN : SIG_DFL);
    const pid_t pid = spawnPonddist({"big.map"}, dir.path(), pipeEnds[1], errFd);
    (void)std::signal(SIGPIPE, previous);
    ::close(pipeEnds[1]);
    ::close(errFd);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (ignorePipeSignal) {
      // The failed write is reported, not ignored.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
      EXPECT_EQ(firstLineOf(readFile(dir.file("stderr"))), "panic: write standard output: Broken pipe");
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;
    }
  }
}

TEST(EndToEndTest, EveryTraceLineIsOneWriteOfItsOwn) {
  // The output rule, seen from outside: strace records every write(2) to
  // standard output, and each trace line must be exactly one of them.
  if (!std::filesystem::exists("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
  ScratchDir dir;
  writeFile(dir.file("map.map"), generateMap(5, 4, 30));
  const ToolRun traced = runTool("/usr/bin/strace",
                                 {"-f", "-qq", "-e", "trace=write", "-e", "signal=none", "-s", "4096", "-o",
                                  dir.file("writes"), PONDDIST_BINARY, "map.map"},
                                 dir.path(),
                                 // LeakSanitizer cannot work under ptrace; the rest of it can.
                                 "export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"");
  ASSERT_EQ(traced.exitStatus, 0) << traced.err;
  size_t traceWrites = 0;
  std::istringstream writes(readFile(dir.file("writes")));
  for (std::string call; std::getline(writes, call);) {
    const size_t start = call.find("write(1, \"alpha: ");
    if (start == std::string::npos) continue;
    // One line feed, at the very end of what the call writes.
    const std::string text = call.substr(start, call.rfind("\", ") - start);
    EXPECT_EQ(text.find("\\n"), text.size() - 2) << call;
    ++traceWrites;
  }
  EXPECT_EQ(traceWrites, 5u * 4u * 30u);
}

TEST(EndToEndTest, NothingAfterTheLastVertexIsRead) {
  ScratchDir dir;
  const std::string example = readFile(kCases + "/example.map");
  // A FIFO whose writer never stops: the run can only end if ponddist stops
  // reading after the last vertex.
  const std::string fifo = dir.file("endless.map");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] {
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    // The map fits the FIFO, so it goes in whole; the endless rest then
    // writes until ponddist is gone.
    if (::write(fd, example.data(), example.size()) == static_cast<ssize_t>(example.size())) {
      const std::string more(65536, '7');
      while (::write(fd, more.data(), more.size()) > 0) {
      }
    }
    ::close(fd);
  });
  const auto previous = std::signal(SIGPIPE, SIG_IGN);  // the writer sees EPIPE
  const ToolRun fromFifo = runPonddist({"endless.map"}, dir.path());
  writer.join();
  (void)std::signal(SIGPIPE, previous);
  EXPECT_EQ(fromFifo.exitStatus, 0);
  EXPECT_EQ(fromFifo.out, readFile(kCases + "/example.out"));

  // A file of a gigabyte (sparse: it takes no disk) behind the map.
  const std::string huge = dir.file("huge.map");
  writeFile(huge, example);
  ASSERT_EQ(::truncate(huge.c_str(), off_t{1} << 30), 0);
  const ToolRun fromHuge = runPonddist({"huge.map"}, dir.path());
  EXPECT_EQ(fromHuge.exitStatus, 0);
  EXPECT_EQ(fromHuge.out, readFile(kCases + "/example.out"));
}

TEST(EndToEndTest, StandardInputByItsName) {
  ScratchDir dir;
  const std::string command = std::string("'") + PONDDIST_BINARY + "' /dev/stdin < '" + kCases +
                              "/example.map' > '" + dir.file("out") + "'";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(readFile(dir.file("out")), readFile(kCases + "/example.out"));
}

TEST(EndToEndTest, UnreadableFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "running as root, where no file is unreadable by permission";
  ScratchDir dir;
  writeFile(dir.file("locked.map"), "0\n0\n");
  ASSERT_EQ(::chmod(dir.file("locked.map").c_str(), 0), 0);
  const ToolRun run = runPonddist({"locked.map"}, dir.path());
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(firstLineOf(run.err), "panic: open locked.map: Permission denied");
}

}  // namespace
