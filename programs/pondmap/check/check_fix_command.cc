#include "check/check_fix_command.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <utility>

#include "common/failure.h"
#include "common/map_inputs.h"
#include "common/output_file.h"
#include "common/output_target.h"
#include "lib/numbertext.h"
#include "lib/output.h"
#include "lib/quote.h"

namespace pondmap::check {

namespace {

// The most a file to mend may hold: a map of this size is already none a
// person edits.
constexpr size_t kMostBytes = size_t{64} << 20;

// The bytes of `file` ("-": standard input), or nothing with `why` set.
std::optional<std::string> bytesOf(const std::string& file, std::string& why) {
  const int fd = file == "-" ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = "open " + escaped(file) + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  ssize_t got = 0;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0 && bytes.size() <= kMostBytes) {
    bytes.append(buffer, static_cast<size_t>(got));
  }
  const int error = got < 0 ? errno : 0;
  if (fd != STDIN_FILENO) ::close(fd);
  if (error != 0) {
    why = "read " + shownName(file) + ": " + std::strerror(error);
    return std::nullopt;
  }
  if (bytes.size() > kMostBytes) {
    why = shownName(file) + ": too large to mend (64 MiB at most)";
    return std::nullopt;
  }
  return bytes;
}

// A scratch file in `folder` holding `bytes`, removed with the object.
class ScratchFile {
 public:
  ScratchFile(const std::string& folder, std::string_view bytes) : path_(folder + "/pondmap-fix-XXXXXX") {
    const int fd = ::mkstemp(path_.data());
    const int error = fd < 0 ? errno : writeAll(fd, bytes);
    if (fd >= 0) ::close(fd);
    if (error != 0) {
      // The destructor does not run for an object never made.
      if (fd >= 0) ::unlink(path_.c_str());
      throw PondmapFailure("--diff: a scratch file: " + std::string(std::strerror(error)), error);
    }
  }
  ~ScratchFile() { ::unlink(path_.c_str()); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A file's name as a diff's header shows it: as it is where that is plain
// printable ASCII without spaces, else between double quotes with C's
// escapes and every other byte in octal, as git writes such names and patch
// reads them, so that a newline cannot end the header and name another file.
std::string diffLabelOf(const std::string& name) {
  const auto plain = [](unsigned char byte) {
    return byte > ' ' && byte < 0x7F && byte != '"' && byte != '\\';
  };
  if (std::all_of(name.begin(), name.end(), plain)) return name;
  // The escapes C and git name, by the byte they stand for.
  static constexpr std::pair<char, char> kNamed[] = {{'\a', 'a'}, {'\b', 'b'}, {'\t', 't'},
                                                     {'\n', 'n'}, {'\v', 'v'}, {'\f', 'f'},
                                                     {'\r', 'r'}, {'"', '"'},  {'\\', '\\'}};
  std::string label = "\"";
  for (const char ch : name) {
    const auto byte = static_cast<unsigned char>(ch);
    const auto* named =
        std::find_if(std::begin(kNamed), std::end(kNamed), [ch](auto n) { return n.first == ch; });
    if (byte == ' ' || plain(byte)) {
      label += ch;
    } else if (named != std::end(kNamed)) {
      label += {'\\', named->second};
    } else {
      label += {'\\', static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
                static_cast<char>('0' + (byte & 7))};
    }
  }
  return label + "\"";
}

// diff -u of `before` and `after`, labelled a/NAME and b/NAME, as git shows
// a change; diff(1) makes it, each argument its own, no shell between, from
// scratch files in `temporaryFolder`.
std::string unifiedDiff(const std::string& name, std::string_view before, std::string_view after,
                        const std::string& temporaryFolder) {
  const ScratchFile old(temporaryFolder, before), now(temporaryFolder, after);
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) {
    const int error = errno;
    throw PondmapFailure("--diff: " + std::string(std::strerror(error)), error);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  const std::string labelA = diffLabelOf("a/" + name), labelB = diffLabelOf("b/" + name);
  const char* argv[] = {"diff",    "-u",           "--label",          labelA.c_str(),
                        "--label", labelB.c_str(), old.path().c_str(), now.path().c_str(),
                        nullptr};
  pid_t pid = -1;
  const int spawned = ::posix_spawnp(&pid, "diff", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  std::string shown;
  char buffer[65536];
  for (ssize_t got = 0; spawned == 0 && (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
    shown.append(buffer, static_cast<size_t>(got));
  }
  ::close(pipe[0]);
  int status = 0;
  if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 1) {
    throw PondmapFailure("--diff: diff(1) could not compare the files");
  }
  return shown;
}

}  // namespace

std::vector<FileDiagnostics> fixFiles(const std::vector<std::string>& files,
                                      const std::vector<WarningChoices>& choices, int& failures,
                                      Report& report) {
  std::vector<FileDiagnostics> found;
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string& file = files[i];
    std::string why;
    std::optional<std::string> bytes;
    if (file == "-") {
      why = "--fix: standard input cannot be rewritten; give --diff";
    } else if (const std::optional<std::string> notRewritable = whyNotRewritable("check --fix", file)) {
      why = *notRewritable;  // before reading: a FIFO would wait for a writer for ever
    } else {
      bytes = bytesOf(file, why);
    }
    if (!bytes) {
      report.failure(why);
      ++failures;
      continue;
    }
    const FixedMap fixed = fixMap(*bytes);
    if (const std::optional<std::string> notMended = notMendedMessage(fixed, shownName(file))) {
      report.failure(*notMended);
      ++failures;
    } else if (!fixed.fixes.empty()) {
      OutputFile(file).commit(fixed.bytes);
      for (const Fix& fix : fixed.fixes) {
        std::string rules;
        for (const std::string& rule : fix.rules) rules += (rules.empty() ? " [" : ", ") + rule;
        if (!rules.empty()) rules += ']';
        report.note(joined({shownName(file), ":", std::to_string(fix.line), ": ", fix.what, rules}));
      }
    }
    found.push_back(diagnoseFile(file, choices[i]));
  }
  return found;
}

std::vector<Fix> mendsOfFile(const std::string& file) {
  std::string why;
  if (file == "-" || whyNotRewritable("check", file)) return {};
  const std::optional<std::string> bytes = bytesOf(file, why);
  if (!bytes) return {};
  FixedMap fixed = fixMap(*bytes);
  if (!fixed.readsCleanly) return {};
  return std::move(fixed.fixes);
}

int diffFixes(const std::vector<std::string>& files, const std::string& temporaryFolder, BufferedOutput& out,
              Report& report) {
  int status = 0;
  for (const std::string& file : files) {
    std::string why;
    const std::optional<std::string> bytes = bytesOf(file, why);
    if (!bytes) {
      report.failure(why);
      status = 2;
      continue;
    }
    const FixedMap fixed = fixMap(*bytes);
    if (fixed.fixes.empty()) continue;
    if (const std::optional<std::string> notMended = notMendedMessage(fixed, shownName(file))) {
      report.failure(*notMended);
      status = 2;
      continue;
    }
    out.writePiece(unifiedDiff(nameOfInput(file), *bytes, fixed.bytes, temporaryFolder));
    status = std::max(status, 1);
  }
  out.flush();
  return status;
}

}  // namespace pondmap::check
