// End-to-end: pondmap draw -o writes where it is told without destroying
// what it should not: not a map it reads, not a FIFO or a device, not a
// symbolic link, not a file's mode, and never a half-written file, not even
// when a signal ends it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tool_run_test_util.h"

namespace {

const std::string kExamples = PONDDIST_EXAMPLES;
constexpr std::string_view kSvgStart = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg";

ToolRun runPondmap(const std::vector<std::string>& args, const std::string& workDir,
                   const std::string& prelude = "") {
  return runTool(PONDMAP_BINARY, args, workDir, prelude);
}

// A scratch folder with the pond example in it.
class OutputFileTest : public testing::Test {
 protected:
  OutputFileTest() { writeFile(dir_.file("pond.map"), readFile(kExamples + "/pond.map")); }
  std::string file(const std::string& name) const { return dir_.file(name); }
  ToolRun draw(const std::string& output, const std::string& prelude = "") {
    return runPondmap({"draw", "-o", output, "pond.map"}, dir_.path(), prelude);
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  ScratchDir dir_;
};

TEST_F(OutputFileTest, AMapGivenIsNeverTheOutput) {
  const std::string map = readFile(file("pond.map"));
  ASSERT_EQ(::link(file("pond.map").c_str(), file("hard.map").c_str()), 0);
  ASSERT_EQ(::symlink("pond.map", file("soft.map").c_str()), 0);
  for (const std::string name : {"pond.map", "./pond.map", "hard.map", "soft.map"}) {
    const ToolRun run = draw(name);
    EXPECT_EQ(run.exitStatus, 2) << name;
    EXPECT_EQ(run.err,
              "pondmap: -o " + name + " is the map pond.map given to read; writing there would destroy it\n");
    EXPECT_EQ(readFile(file("pond.map")), map) << name;
  }
  EXPECT_TRUE(std::filesystem::is_symlink(file("soft.map")));
  // Nor a map read from standard input.
  const ToolRun fromInput = runPondmap({"draw", "-o", "pond.map", "-"}, dir_.path(), "exec <pond.map");
  EXPECT_EQ(fromInput.exitStatus, 2);
  EXPECT_EQ(fromInput.err,
            "pondmap: -o pond.map is the map given on standard input; writing there would destroy it\n");
  EXPECT_EQ(readFile(file("pond.map")), map);
}

TEST_F(OutputFileTest, WhatIsNotARegularFileIsWrittenNotReplaced) {
  // A FIFO, its reading end open first (without waiting for a writer), so
  // that the small picture fits in the pipe and nothing can hang.
  ASSERT_EQ(::mkfifo(file("fifo").c_str(), 0600), 0);
  const int reader = ::open(file("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const ToolRun toFifo = draw("fifo");
  const std::string received = readAllFrom(reader);
  ::close(reader);
  EXPECT_EQ(toFifo.exitStatus, 0) << toFifo.err;
  EXPECT_EQ(received.substr(0, kSvgStart.size()), kSvgStart);
  EXPECT_TRUE(std::filesystem::is_fifo(file("fifo")));

  // Devices through links of the scratch folder's own: the link stays, and
  // so does what it points at. Standard output is a file here, to which
  // /dev/stdout and /dev/fd/1 write as "-o -" would.
  for (const std::string device : {"/dev/null", "/dev/stdout", "/dev/fd/1"}) {
    std::filesystem::remove(file("device"));
    ASSERT_EQ(::symlink(device.c_str(), file("device").c_str()), 0);
    const ToolRun run = draw("device");
    EXPECT_EQ(run.exitStatus, 0) << device << ": " << run.err;
    EXPECT_TRUE(std::filesystem::is_symlink(file("device"))) << device;
    EXPECT_EQ(std::filesystem::read_symlink(file("device")), device);
    EXPECT_EQ(run.out.substr(0, device == "/dev/null" ? 0 : kSvgStart.size()),
              device == "/dev/null" ? "" : kSvgStart)
        << device;
  }
  // Appended to, as the caller's ">>" asks, not replaced.
  writeFile(file("log"), "before\n");
  const ToolRun appended = runPondmap({"draw", "-o", "/dev/stdout", "pond.map"}, dir_.path(), "exec >>log");
  EXPECT_EQ(appended.exitStatus, 0) << appended.err;
  EXPECT_EQ(readFile(file("log")).substr(0, 7 + kSvgStart.size()), "before\n" + std::string(kSvgStart));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  EXPECT_EQ(entries(), (std::vector<std::string>{"device", "fifo", "log", "pond.map"}));
}

TEST_F(OutputFileTest, ALinkIsFollowedAndKept) {
  writeFile(file("target.svg"), "old");
  ASSERT_EQ(::symlink("target.svg", file("link.svg").c_str()), 0);
  const ToolRun run = draw("link.svg");
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_TRUE(std::filesystem::is_symlink(file("link.svg")));
  EXPECT_EQ(readFile(file("target.svg")).substr(0, kSvgStart.size()), kSvgStart);
  // A link to nothing yet: the file is made where it points.
  ASSERT_EQ(::symlink("new.svg", file("dangling.svg").c_str()), 0);
  const ToolRun dangling = draw("dangling.svg");
  EXPECT_EQ(dangling.exitStatus, 0) << dangling.err;
  EXPECT_TRUE(std::filesystem::is_symlink(file("dangling.svg")));
  EXPECT_EQ(readFile(file("new.svg")).substr(0, kSvgStart.size()), kSvgStart);
  // A loop of links names no file.
  ASSERT_EQ(::symlink("loop-b.svg", file("loop-a.svg").c_str()), 0);
  ASSERT_EQ(::symlink("loop-a.svg", file("loop-b.svg").c_str()), 0);
  const ToolRun loop = draw("loop-a.svg");
  EXPECT_EQ(loop.exitStatus, 2);
  EXPECT_EQ(loop.err, "pondmap: write loop-a.svg: Too many levels of symbolic links\n");
  EXPECT_EQ(entries(), (std::vector<std::string>{"dangling.svg", "link.svg", "loop-a.svg", "loop-b.svg",
                                                 "new.svg", "pond.map", "target.svg"}));
}

struct stat statusOf(const std::string& path) {
  struct stat status = {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status;
}

// A file is replaced only where the new one can be all the old one was:
// with other names (hard links), or another owner, it is rewritten in
// place; a file its mode keeps from the user is refused, as cp refuses it.
TEST_F(OutputFileTest, WhatAReplacementWouldLoseIsKept) {
  writeFile(file("shared.svg"), "old");
  ASSERT_EQ(::link(file("shared.svg").c_str(), file("other-name.svg").c_str()), 0);
  EXPECT_EQ(draw("shared.svg").exitStatus, 0);
  EXPECT_EQ(readFile(file("other-name.svg")).substr(0, kSvgStart.size()), kSvgStart);
  EXPECT_EQ(statusOf(file("shared.svg")).st_nlink, 2u);

  if (!asNobody().empty()) ::chmod(dir_.path().c_str(), 01777);  // a shared folder, as /tmp is
  writeFile(file("read-only.svg"), "old");
  ::chmod(file("read-only.svg").c_str(), 0444);
  const ToolRun readOnly = draw("read-only.svg", asNobody());
  EXPECT_EQ(readOnly.exitStatus, 2);
  EXPECT_EQ(readOnly.err, "pondmap: write read-only.svg: Permission denied\n");
  EXPECT_EQ(readFile(file("read-only.svg")), "old");
  if (asNobody().empty()) GTEST_SKIP() << "needs root, to write as another user";
  // Another's file the user may write, in a folder where the user may not
  // replace it (sticky): written, and still the other's.
  writeFile(file("theirs.svg"), "old");
  ::chmod(file("theirs.svg").c_str(), 0666);
  const ToolRun theirs = draw("theirs.svg", asNobody());
  EXPECT_EQ(theirs.exitStatus, 0) << theirs.err;
  EXPECT_EQ(readFile(file("theirs.svg")).substr(0, kSvgStart.size()), kSvgStart);
  EXPECT_EQ(statusOf(file("theirs.svg")).st_uid, 0u);
}

mode_t modeOf(const std::string& path) {
  struct stat status = {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

TEST_F(OutputFileTest, AReplacedFileKeepsItsModeAndANewOneGetsTheUmasks) {
  writeFile(file("private.svg"), "old");
  ASSERT_EQ(::chmod(file("private.svg").c_str(), 0600), 0);
  EXPECT_EQ(draw("private.svg").exitStatus, 0);
  EXPECT_EQ(modeOf(file("private.svg")), 0600u);
  EXPECT_EQ(draw("new.svg", "umask 027").exitStatus, 0);
  EXPECT_EQ(modeOf(file("new.svg")), 0640u);
}

TEST_F(OutputFileTest, NamesUpToTheLongestAFolderTakes) {
  for (const size_t length : {size_t{249}, size_t{255}}) {
    const std::string name(length, 'c');
    const ToolRun run = draw(name);
    EXPECT_EQ(run.exitStatus, 0) << length << ": " << run.err;
    EXPECT_EQ(readFile(file(name)).substr(0, kSvgStart.size()), kSvgStart) << length;
  }
  const ToolRun tooLong = draw(std::string(256, 'c'));
  EXPECT_EQ(tooLong.exitStatus, 2);
  EXPECT_EQ(tooLong.err, "pondmap: write " + std::string(256, 'c') + ": File name too long\n");
}

// Large maps to draw, so that the temporary file lives long enough to be
// hit by a signal.
class OutputFileSignalTest : public testing::Test {
 protected:
  OutputFileSignalTest() {
    args_ = {"draw", "-o", "out/picture.svg"};
    for (int i = 0; i < 12; ++i) {
      const std::string name = "big" + std::to_string(i) + ".map";
      writeFile(dir_.file(name), generateMap(127, 127, 127, static_cast<uint32_t>(i + 1)));
      args_.push_back(name);
    }
    std::filesystem::create_directory(dir_.file("out"));
  }

  // Start drawing into out/picture.svg, and send `signal` once the
  // temporary file is there; the run must die by that signal and leave
  // nothing behind.
  void expectSignalLeavesNothing(int signal) {
    const pid_t pid = spawnTool(PONDMAP_BINARY, args_, dir_.path(), -1);
    ASSERT_GT(pid, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::filesystem::is_empty(dir_.file("out")) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(std::filesystem::is_empty(dir_.file("out"))) << "no temporary file appeared";
    ::kill(pid, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << strsignal(signal) << ": the run ended before the signal came; status "
                                     << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_TRUE(std::filesystem::is_empty(dir_.file("out"))) << strsignal(signal) << ": something was left";
  }

  ScratchDir dir_;
  std::vector<std::string> args_;
};

// Every signal whose default action ends the process (SIGKILL aside,
// which no program can catch).
TEST_F(OutputFileSignalTest, ATemporaryFileNeverOutlivesASignal) {
  for (const int signal : {SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,  SIGBUS,       SIGFPE,
                           SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,  SIGSTKFLT,    SIGXCPU,
                           SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS,  SIGRTMIN, SIGRTMIN + 5, SIGRTMAX}) {
    expectSignalLeavesNothing(signal);
  }
}

// A file size limit is a write error, said as one, with nothing left.
TEST_F(OutputFileSignalTest, AFileSizeLimitIsAWriteError) {
  const ToolRun run = runTool(PONDMAP_BINARY, args_, dir_.path(), "ulimit -f 20");
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.err, "pondmap: write out/picture.svg: File too large\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir_.file("out")));
}

}  // namespace
