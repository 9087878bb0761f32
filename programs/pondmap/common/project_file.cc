#include "common/project_file.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <toml++/toml.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <utility>

#include "common/failure.h"
#include "common/toml_nesting.h"

namespace pondmap {

namespace {

namespace fs = std::filesystem;

// Far more than any project's settings; a larger file is not one.
constexpr std::streamsize kMostProjectFileBytes = 1 << 20;

// The deepest a project file may nest (pondmap's own settings nest two
// deep). The TOML reader takes each level by a recursive call, so a key of
// 100,000 parts would overflow the stack of whatever program reads it:
// the command line, the language server, Python.
constexpr size_t kMostNesting = 64;

std::string placeOf(const std::string& file, const toml::source_region& region) {
  return file + ":" + std::to_string(region.begin.line) + ":" + std::to_string(region.begin.column);
}

[[noreturn]] void refuse(const std::string& place, const std::string& why) {
  throw PondmapFailure(place + ": " + why);
}

// The text of the project file `file`, opened without waiting (a FIFO
// would hold the run until something wrote to it) and read only when it
// is a regular file.
std::string textOfProjectFile(const std::string& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    throw PondmapFailure(file + ": " + std::strerror(error), error);
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    throw PondmapFailure(file + ": not a regular file; a project file is one", EINVAL);
  }
  std::string text(static_cast<size_t>(kMostProjectFileBytes) + 1, '\0');
  size_t got = 0;
  while (got < text.size()) {
    const ssize_t read = ::read(fd, text.data() + got, text.size() - got);
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) {
      const int error = errno;
      ::close(fd);
      throw PondmapFailure(file + ": " + std::strerror(error), error);
    }
    if (read == 0) break;
    got += static_cast<size_t>(read);
  }
  ::close(fd);
  if (got > static_cast<size_t>(kMostProjectFileBytes))
    refuse(file, "larger than a project file can be (1 MiB)");
  text.resize(got);
  return text;
}

// A list of texts, as `exclude` and `warnings` are.
std::vector<PlacedText> textsOf(const std::string& file, std::string_view name, const toml::node& node) {
  const toml::array* list = node.as_array();
  if (list == nullptr)
    refuse(placeOf(file, node.source()), std::string(name) + " is a list of texts, [\"...\"]");
  std::vector<PlacedText> texts;
  for (const toml::node& item : *list) {
    const toml::value<std::string>* text = item.as_string();
    // A TOML array may mix kinds, so each item is checked and refused at its own place.
    if (text == nullptr) refuse(placeOf(file, item.source()), std::string(name) + " holds texts only");
    texts.push_back({text->get(), placeOf(file, item.source())});
  }
  return texts;
}

void readCheckTable(const std::string& file, const toml::table& table, ProjectSettings& settings) {
  for (const auto& [key, node] : table) {
    if (key.str() != "warnings")
      refuse(placeOf(file, key.source()),
             "[check] has no setting \"" + std::string(key.str()) + "\"; it has warnings");
    settings.warnings = textsOf(file, "warnings", node);
    for (PlacedText& warning : settings.warnings) {
      // "-Wno-no-pair" becomes "no-no-pair", while "error=empty-field" stays as it is.
      if (warning.text.starts_with("-W")) warning.text.erase(0, 2);
    }
  }
}

void readFmtTable(const std::string& file, const toml::table& table, ProjectSettings& settings) {
  for (const auto& [key, node] : table) {
    if (key.str() != "quiet")
      refuse(placeOf(file, key.source()),
             "[fmt] has no setting \"" + std::string(key.str()) + "\"; it has quiet");
    const toml::value<bool>* quiet = node.as_boolean();
    if (quiet == nullptr) refuse(placeOf(file, node.source()), "quiet is true or false");
    settings.fmtQuiet = quiet->get();
  }
}

// The table a section must be.
const toml::table& sectionOf(const std::string& file, std::string_view name, const toml::node& node) {
  // An inline table, check = { warnings = [] }, is a table too and passes.
  const toml::table* table = node.as_table();
  if (table == nullptr)
    refuse(placeOf(file, node.source()), std::string(name) + " is a section, [" + std::string(name) + "]");
  return *table;
}

// `path` made absolute against `workingFolder` and without "." and ".."
// (symbolic links are kept, as the user sees the path).
fs::path absoluteOf(const std::string& path, const std::string& workingFolder) {
  const fs::path given(path);
  return (given.is_absolute() ? given : fs::path(workingFolder) / given).lexically_normal();
}

fs::path absoluteFolderOf(const std::string& path, const std::string& workingFolder) {
  return absoluteOf(path, workingFolder).parent_path();
}

// Whether anything is named `path`, even a link that names nothing: a
// project file that cannot be read is said, never passed over for the
// settings of another.
bool isThere(const fs::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

// Iterating "/a/b/" gives "/", "a", "b" and an empty last name; only "a" and "b" are kept, so
// patterns and paths compare name by name.
std::vector<std::string> namesOf(const fs::path& path) {
  std::vector<std::string> names;
  for (const fs::path& name : path) {
    if (!name.empty() && name != "/" && name != ".") names.push_back(name.string());
  }
  return names;
}

bool matchesName(const std::string& pattern, const std::string& name) {
  // With FNM_PERIOD a leading dot must be written out in the pattern: "*.map" does not match
  // ".old.map".
  return ::fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) == 0;
}

// Whether `pattern`'s names match `names`, or a leading part of them (a
// folder the path lies below); "**" stands for any number of names. One
// pass over the pattern, keeping the set of places in `names` reachable so
// far, so that many "**" cost no more than one each: trying every split
// instead takes time exponential in their number.
bool matchesLeadingPart(const std::vector<std::string>& pattern, const std::vector<std::string>& names) {
  std::vector<bool> reached(names.size() + 1, false);  // reached[n]: the pattern so far matches names[0, n)
  reached[0] = true;
  for (const std::string& part : pattern) {
    std::vector<bool> next(names.size() + 1, false);
    if (part == "**") {
      // Any number of names from the first place reached on.
      for (size_t n = 0; n <= names.size(); ++n) next[n] = reached[n] || (n > 0 && next[n - 1]);
    } else {
      for (size_t n = 0; n < names.size(); ++n) next[n + 1] = reached[n] && matchesName(part, names[n]);
    }
    reached = std::move(next);
  }
  return std::find(reached.begin(), reached.end(), true) != reached.end();
}

bool excludes(const std::string& pattern, const std::vector<std::string>& names) {
  std::string trimmed = pattern;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  if (trimmed.find('/') == std::string::npos) {
    for (const std::string& name : names) {
      if (matchesName(trimmed, name)) return true;
    }
    return false;
  }
  return matchesLeadingPart(namesOf(fs::path(trimmed)), names);
}

}  // namespace

ProjectSettings readProjectFile(const std::string& file, const std::string& workingFolder) {
  ProjectSettings settings;
  settings.file = file;
  settings.folder = absoluteFolderOf(file, workingFolder).string();
  const std::string text = textOfProjectFile(file);
  if (const std::optional<std::pair<size_t, size_t>> deep = whereNestedDeeper(text, kMostNesting)) {
    refuse(file + ":" + std::to_string(deep->first) + ":" + std::to_string(deep->second),
           "nests deeper than " + std::to_string(kMostNesting) +
               " levels (keys and brackets); pondmap's settings nest two deep");
  }
  toml::table root;
  try {
    root = toml::parse(text, file);
  } catch (const toml::parse_error& error) {
    refuse(placeOf(file, error.source()), "not TOML: " + std::string(error.description()));
  }
  for (const auto& [key, node] : root) {
    if (key.str() == "exclude") {
      settings.exclude = textsOf(file, "exclude", node);
    } else if (key.str() == "check") {
      readCheckTable(file, sectionOf(file, "check", node), settings);
    } else if (key.str() == "fmt") {
      readFmtTable(file, sectionOf(file, "fmt", node), settings);
    } else {
      refuse(placeOf(file, key.source()),
             "no setting \"" + std::string(key.str()) + "\"; pondmap has exclude, [check] and [fmt]");
    }
  }
  return settings;
}

bool isExcluded(const ProjectSettings& settings, const std::string& file, const std::string& workingFolder) {
  if (settings.exclude.empty() || file == "-") return false;
  const fs::path absolute = absoluteOf(file, workingFolder);
  const fs::path relative = absolute.lexically_relative(settings.folder);
  // A map outside the project's folder (with --config) is matched by its
  // own path from the root.
  const bool outside = relative.empty() || *relative.begin() == "..";
  const std::vector<std::string> names = namesOf(outside ? absolute : relative);
  for (const PlacedText& pattern : settings.exclude) {
    if (excludes(pattern.text, names)) return true;
  }
  return false;
}

ProjectFiles::ProjectFiles(ProjectChoice choice) : choice_(std::move(choice)) {
  if (choice_.config) {
    fixed_ = std::make_shared<const ProjectSettings>(readProjectFile(*choice_.config, choice_.workingFolder));
  } else if (choice_.isolated) {
    fixed_ = std::make_shared<const ProjectSettings>();
  }
}

const ProjectSettings& ProjectFiles::settingsFor(const std::string& file) {
  if (fixed_) return *fixed_;
  const std::string& here = choice_.workingFolder;
  return settingsInFolder(
      (file == "-" ? absoluteFolderOf("./-", here) : absoluteFolderOf(file, here)).string());
}

const ProjectSettings& ProjectFiles::settingsInFolder(const std::string& start) {
  // A folder whose name is longer than the system takes holds no file that
  // can be read by it: the look starts at the longest one that can be.
  std::string folder = start;
  if (folder.size() >= PATH_MAX) folder.resize(std::max<size_t>(folder.rfind('/', PATH_MAX - 1), 1));
  std::vector<std::string> passed;  // looked in, without a project file, nearest first
  std::shared_ptr<const ProjectSettings> settings;
  for (;;) {
    if (const auto known = found_.find(folder); known != found_.end()) {
      settings = known->second;
      break;
    }
    const fs::path candidate = fs::path(folder) / kProjectFileName;
    if (isThere(candidate)) {
      settings =
          std::make_shared<const ProjectSettings>(readProjectFile(candidate.string(), choice_.workingFolder));
      found_.emplace(folder, settings);
      break;
    }
    passed.push_back(folder);
    if (!fs::path(folder).has_relative_path()) {  // the root, and no project file above it
      settings = std::make_shared<const ProjectSettings>();
      break;
    }
    folder = fs::path(folder).parent_path().string();
  }
  for (const std::string& below : passed) found_.emplace(below, settings);
  return *settings;  // held by found_ as long as this
}

std::vector<std::string> ProjectFiles::keptFiles(const std::vector<std::string>& files) {
  std::vector<std::string> kept;
  for (const std::string& file : files) {
    if (!isExcluded(settingsFor(file), file, choice_.workingFolder)) kept.push_back(file);
  }
  return kept;
}

}  // namespace pondmap
