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

TEST_F(OutputFileTest, ALinkToAFileIsFollowedAndKept) {
  writeFile(file("target.svg"), "old");
  ASSERT_EQ(::symlink("target.svg", file("link.svg").c_str()), 0);
  const ToolRun run = draw("link.svg");
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_TRUE(std::filesystem::is_symlink(file("link.svg")));
  EXPECT_EQ(readFile(file("target.svg")).substr(0, kSvgStart.size()), kSvgStart);
  EXPECT_EQ(entries(), (std::vector<std::string>{"link.svg", "pond.map", "target.svg"}));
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

// Start drawing large maps into out/picture.svg, and send `signal` once the
// temporary file is there; the run must die by that signal and leave
// nothing behind.
void expectSignalLeavesNothing(int signal) {
  ScratchDir dir;
  std::vector<std::string> args = {"draw", "-o", "out/picture.svg"};
  for (int i = 0; i < 12; ++i) {
    const std::string name = "big" + std::to_string(i) + ".map";
    writeFile(dir.file(name), generateMap(127, 127, 127, static_cast<uint32_t>(i + 1)));
    args.push_back(name);
  }
  std::filesystem::create_directory(dir.file("out"));
  const pid_t pid = spawnTool(PONDMAP_BINARY, args, dir.path(), -1);
  ASSERT_GT(pid, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::filesystem::is_empty(dir.file("out")) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_FALSE(std::filesystem::is_empty(dir.file("out"))) << "no temporary file appeared";
  ::kill(pid, signal);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before the signal came; status " << status;
  EXPECT_EQ(WTERMSIG(status), signal);
  EXPECT_TRUE(std::filesystem::is_empty(dir.file("out"))) << "something was left behind";
}

TEST(OutputFileSignalTest, ATemporaryFileNeverOutlivesASignal) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) expectSignalLeavesNothing(signal);
}

}  // namespace
