// A project's settings for its map files, in a pondmap.toml that check,
// fmt, the language server and the Python module all read the same way:
// the nearest one in a map's folder or above it, as ruff, rustfmt and
// clang-format find theirs.
//
//   exclude = ["archive", "*.js.map", "generated/**/old-*.map"]
//
//   [check]
//   warnings = ["no-no-pair", "error=empty-field"]   # what -W takes
//
//   [fmt]
//   quiet = true                                      # as -q
#ifndef PONDMAP_PROJECT_FILE_H_
#define PONDMAP_PROJECT_FILE_H_

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pondmap {

inline constexpr std::string_view kProjectFileName = "pondmap.toml";

// A text of the project file, and where it stands there ("FILE:LINE:COLUMN"),
// for a message about it.
struct PlacedText {
  std::string text;
  std::string place;
};

struct ProjectSettings {
  std::string file;    // the project file they were read from; empty for none
  std::string folder;  // its folder, which `exclude` is relative to
  std::vector<PlacedText> exclude;
  std::vector<PlacedText> warnings;  // check's -W values in order, a leading "-W" dropped
  bool fmtQuiet = false;
};

// Read the project file `file`. Throws PondmapFailure, naming the file, line
// and column, where it cannot be read, is no TOML, or holds a setting
// pondmap does not have or a value of the wrong kind: a mistyped setting
// would otherwise be silently without effect. A relative `file` is found
// from `workingFolder` (absolute).
ProjectSettings readProjectFile(const std::string& file, const std::string& workingFolder);

// Whether `settings` exclude the map `file` (a path as given, relative to
// `workingFolder` or absolute). A pattern without "/" is matched against
// each name along the path ("archive", "*.js.map"); one with "/" against
// the path from the project file's folder, "**" standing for any number of
// folders. Either excludes what is below a folder it matches. "*", "?" and
// "[...]" as the shell has them, within one name.
bool isExcluded(const ProjectSettings& settings, const std::string& file, const std::string& workingFolder);

// How a run finds its settings: from `config` alone (--config), from none
// (--isolated), or by default from the nearest pondmap.toml above each map;
// relative names from `workingFolder`, the front end's (the body reads no
// working folder of its own).
struct ProjectChoice {
  std::optional<std::string> config;
  bool isolated = false;
  std::string workingFolder = "/";  // absolute
};

class ProjectFiles {
 public:
  explicit ProjectFiles(ProjectChoice choice);

  // The settings that hold for the map `file`; for "-" (standard input), or
  // a map in memory, those found from the working folder.
  const ProjectSettings& settingsFor(const std::string& file);

  // `files` without those their settings exclude, in order; "-" is kept.
  std::vector<std::string> keptFiles(const std::vector<std::string>& files);

 private:
  // Looked for from `start` up to the root, one folder after the other.
  const ProjectSettings& settingsInFolder(const std::string& start);

  ProjectChoice choice_;
  std::shared_ptr<const ProjectSettings> fixed_;  // --config's, or none for --isolated
  // By folder looked in: the settings found there or above it.
  std::map<std::string, std::shared_ptr<const ProjectSettings>> found_;
};

}  // namespace pondmap

#endif  // PONDMAP_PROJECT_FILE_H_
