// For the end-to-end tests: run a built program on files in a directory and
// capture exactly what it wrote and how it ended.
#ifndef PONDDIST_TOOL_RUN_TEST_UTIL_H_
#define PONDDIST_TOOL_RUN_TEST_UTIL_H_

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lib/child_run_test_util.h"  // firstLineOf

// The tests are built like the tools; under AddressSanitizer a tool needs
// terabytes of address space, so address-space limits cannot be tested.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kUnderAddressSanitizer = true;
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif

struct ToolRun {
  int exitStatus = -1;  // -1: did not exit normally
  std::string out;
  std::string err;
};

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A scratch directory for one test, removed with everything in it.
class ScratchDir {
 public:
  ScratchDir() {
    char pattern[] = "/tmp/ponddist-e2e-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) std::abort();  // no test can go on without it
    path_ = pattern;
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Start `binary` with `args` in `workDir`, standard input on /dev/null and
// standard output and error on the given descriptors (-1: /dev/null). A
// `prelude` of shell commands (a limit, a trap, a redirection) runs first
// when given, and then execs the binary with the arguments untouched.
// Returns the pid, or -1.
inline pid_t spawnTool(const char* binary, const std::vector<std::string>& args, const std::string& workDir,
                       int outFd, int errFd = -1, const std::string& prelude = "") {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  for (const auto& [fd, target] : {std::pair{outFd, STDOUT_FILENO}, std::pair{errFd, STDERR_FILENO}}) {
    if (fd < 0) {
      posix_spawn_file_actions_addopen(&actions, target, "/dev/null", O_WRONLY, 0);
    } else {
      posix_spawn_file_actions_adddup2(&actions, fd, target);
    }
  }
  posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  const std::string script = prelude + "\nexec \"$0\" \"$@\"";
  std::vector<char*> argv;
  if (!prelude.empty()) {
    argv = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"), const_cast<char*>(script.c_str())};
  }
  argv.push_back(const_cast<char*>(binary));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    ADD_FAILURE() << "cannot start " << binary;
    pid = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The exit status of `pid`, or -1 when it did not exit normally.
inline int waitForExit(pid_t pid) {
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A prelude that runs the tool as the unprivileged user nobody when the
// tests run as root, for faults that root's privileges hide (a mode that
// forbids writing, a process limit); empty when they run unprivileged
// already. Files the tool must reach need modes that let nobody in.
//
// nobody runs a copy of the tool in a folder of its own under /tmp: the
// build may lie where nobody cannot reach it (a clone in root's home, mode
// 700), and the tests here need no module beside the tool.
inline std::string asNobody() {
  if (::geteuid() != 0) return "";
  return "copy=$(mktemp -d) && chmod 755 \"$copy\" && cp \"$0\" \"$copy/\" || exit 125\n"
         "setpriv --reuid=65534 --regid=65534 --clear-groups \"$copy/${0##*/}\" \"$@\"\n"
         "status=$?\n"
         "rm -rf \"$copy\"\n"
         "exit $status";
}

// Run `binary` as spawnTool does, standard output and error going to files
// so that large outputs cannot block.
inline ToolRun runTool(const char* binary, const std::vector<std::string>& args, const std::string& workDir,
                       const std::string& prelude = "") {
  ScratchDir scratch;
  const std::string outPath = scratch.file("stdout"), errPath = scratch.file("stderr");
  const int outFd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const int errFd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const pid_t pid = spawnTool(binary, args, workDir, outFd, errFd, prelude);
  ::close(outFd);
  ::close(errFd);
  return ToolRun{waitForExit(pid), readFile(outPath), readFile(errPath)};
}

// A map with the given sizes and coordinates spread over the whole range by
// a fixed pseudo-random sequence, the same for the same `seed`.
inline std::string generateMap(int amountPaths, int amountPonds, int amountVertices, uint32_t seed = 12345) {
  uint32_t state = seed;
  const auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return std::to_string(static_cast<int>((state >> 16) % 256) - 128);
  };
  std::string map = std::to_string(amountPaths) + "\n";
  for (int i = 0; i < amountPaths; ++i) map += next() + " " + next() + " " + next() + " " + next() + "\n";
  map += std::to_string(amountPonds) + "\n";
  for (int i = 0; i < amountPonds; ++i) {
    map += std::to_string(amountVertices) + "\n";
    for (int j = 0; j < amountVertices; ++j) map += next() + " " + next() + "\n";
  }
  return map;
}

#endif  // PONDDIST_TOOL_RUN_TEST_UTIL_H_
