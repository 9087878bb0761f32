/*
 * Finds and reads the TOML settings that hold for a map, and decides whether they exclude it.
 * ProjectFiles either fixes one set of settings when it is made, or climbs from a map's folder
 * towards the root and keeps in found_ what the folders led to. readProjectFile parses the text
 * and hands each section to its reader; an unknown setting or a value of the wrong kind ends in
 * refuse, with its place. isExcluded splits a map's path into names, which excludes then tests
 * against one pattern after the other.
 */
#include "common/project_file.h"

#include <fnmatch.h>
#include <sys/stat.h>
#include <toml++/toml.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "common/failure.h"

namespace pondmap {

namespace {

namespace fs = std::filesystem;

// Far more than any project's settings; a larger file is not one.
constexpr std::streamsize kMostProjectFileBytes = 1 << 20;

std::string placeOf(const std::string& file, const toml::source_region& region) {
  return file + ":" + std::to_string(region.begin.line) + ":" + std::to_string(region.begin.column);
}

[[noreturn]] void refuse(const std::string& place, const std::string& why) {
  throw PondmapFailure(place + ": " + why);
}

std::string textOfProjectFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw PondmapFailure(file + ": " + std::strerror(errno), errno);
  std::string text;
  // One byte more than the limit is asked for: a file of exactly 1 MiB passes, and a longer one
  // shows by its count.
  text.resize(kMostProjectFileBytes + 1);
  in.read(text.data(), kMostProjectFileBytes + 1);
  // Reaching the end before the buffer is full sets eofbit and failbit, the usual case here, so
  // only badbit counts as a failed read.
  if (in.bad()) throw PondmapFailure(file + ": cannot be read", EIO);
  if (in.gcount() > kMostProjectFileBytes) refuse(file, "larger than a project file can be (1 MiB)");
  text.resize(static_cast<size_t>(in.gcount()));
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

// The folder of `path`, made absolute against the working folder and
// without "." and ".." (symbolic links are kept, as the user sees the path).
fs::path absoluteFolderOf(const std::string& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(fs::path(path), error).lexically_normal();
  // A relative path cannot be made absolute when the working folder is unknown; the root then
  // stands in.
  return error ? fs::path("/") : absolute.parent_path();
}

// stat follows symbolic links, so a link to a regular file counts; a folder, or a path that cannot
// be looked up, does not.
bool isRegularFile(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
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

// Whether `pattern`'s names from `p` on match `names` from `n` on, or a
// leading part of them (a folder the path lies below); "**" stands for any
// number of names.
bool matchesLeadingPart(const std::vector<std::string>& pattern, size_t p,
                        const std::vector<std::string>& names, size_t n) {
  // Names may be left over, which is how "generated/out" excludes generated/out/a.map. A pattern
  // without names, such as "/", matches every path.
  if (p == pattern.size()) return true;
  if (pattern[p] == "**") {
    for (size_t skip = n; skip <= names.size(); ++skip) {
      if (matchesLeadingPart(pattern, p + 1, names, skip)) return true;
    }
    return false;
  }
  return n < names.size() && matchesName(pattern[p], names[n]) &&
         matchesLeadingPart(pattern, p + 1, names, n + 1);
}

bool excludes(const std::string& pattern, const std::vector<std::string>& names) {
  // Trailing slashes go first; otherwise "archive/" would count as a pattern with a slash and
  // match only at the top of the project folder.
  std::string trimmed = pattern;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  if (trimmed.find('/') == std::string::npos) {
    for (const std::string& name : names) {
      if (matchesName(trimmed, name)) return true;
    }
    return false;
  }
  // "/archive" comes here because of its slash, and namesOf leaves just "archive", so it matches
  // at the top only.
  return matchesLeadingPart(namesOf(fs::path(trimmed)), 0, names, 0);
}

}  // namespace

ProjectSettings readProjectFile(const std::string& file) {
  ProjectSettings settings;
  settings.file = file;
  settings.folder = absoluteFolderOf(file).string();
  toml::table root;
  try {
    // A file that cannot be read throws PondmapFailure, which passes this catch with its own
    // message.
    root = toml::parse(textOfProjectFile(file), file);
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

bool isExcluded(const ProjectSettings& settings, const std::string& file) {
  // Settings without a project file have an empty folder, but no patterns either, so they leave
  // here before the folder is used.
  if (settings.exclude.empty() || file == "-") return false;
  std::error_code error;
  const fs::path absolute = fs::absolute(fs::path(file), error).lexically_normal();
  if (error) return false;
  // Both paths are absolute and normalised, so comparing their text is enough. From /p, the map
  // /p/a/x.map gives a/x.map, and /q/x.map gives ../q/x.map, which counts as outside.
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
  // A given config wins over isolated, and is read now, so that a mistake in it is thrown before
  // any map is looked at.
  if (choice_.config) {
    fixed_ = std::make_shared<const ProjectSettings>(readProjectFile(*choice_.config));
  } else if (choice_.isolated) {
    fixed_ = std::make_shared<const ProjectSettings>();
  }
}

const ProjectSettings& ProjectFiles::settingsFor(const std::string& file) {
  if (fixed_) return *fixed_;
  // For standard input the made-up name yields the working folder: in /work it becomes /work/-,
  // whose folder is /work.
  return settingsInFolder(file == "-" ? absoluteFolderOf("./-").string() : absoluteFolderOf(file).string());
}

const ProjectSettings& ProjectFiles::settingsInFolder(const std::string& start) {
  // A folder whose name is longer than the system takes holds no file that
  // can be read by it: the look starts at the longest one that can be.
  std::string folder = start;
  // The folder is absolute, so a slash is found; cutting there leaves fewer than PATH_MAX
  // characters, and the max keeps "/" when that slash is the first character.
  if (folder.size() >= PATH_MAX) folder.resize(std::max<size_t>(folder.rfind('/', PATH_MAX - 1), 1));
  std::vector<std::string> passed;  // looked in, without a project file, nearest first
  std::shared_ptr<const ProjectSettings> settings;
  for (;;) {
    if (const auto known = found_.find(folder); known != found_.end()) {
      settings = known->second;
      break;
    }
    const fs::path candidate = fs::path(folder) / kProjectFileName;
    if (isRegularFile(candidate)) {
      settings = std::make_shared<const ProjectSettings>(readProjectFile(candidate.string()));
      // Reached only when the file was accepted: a refused one throws first and leaves nothing in
      // found_.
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
  // With the file in /p and the start at /p/a/b, both /p/a/b and /p/a now share /p's settings, and
  // later maps there need no look at the disk. If none was found, the root is among these folders
  // too.
  for (const std::string& below : passed) found_.emplace(below, settings);
  return *settings;  // held by found_ as long as this
}

std::vector<std::string> ProjectFiles::keptFiles(const std::vector<std::string>& files) {
  std::vector<std::string> kept;
  for (const std::string& file : files) {
    if (!isExcluded(settingsFor(file), file)) kept.push_back(file);
  }
  return kept;
}

}  // namespace pondmap
