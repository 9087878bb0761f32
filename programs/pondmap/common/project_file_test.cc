#include "common/project_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/failure.h"

namespace pondmap {
namespace {

class ScratchFolder {
 public:
  ScratchFolder() {
    char name[] = "/tmp/pondmap-project-XXXXXX";
    path_ = ::mkdtemp(name);
  }
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& text) const { std::ofstream(file(name)) << text; }

 private:
  std::string path_;
};

// The message a project file is refused with, or "" where it is read.
std::string refusalOf(const std::string& file) {
  try {
    (void)readProjectFile(file, "/");
    return "";
  } catch (const PondmapFailure& failure) {
    return failure.what();
  }
}

TEST(ProjectFileTest, ExcludesByNameAndByPathInTimeLinearInThePattern) {
  ScratchFolder folder;
  std::string deep;
  // Appended piece by piece: g++ 12 warns falsely of "text" + string.
  for (int i = 0; i < 30; ++i) deep.append("d").append(std::to_string(i)).append("/");
  std::string stars;
  for (int i = 0; i < 12; ++i) stars += "**/";
  const struct {
    std::string pattern, file;
    bool excluded;
  } cases[] = {
      {"archive", "archive/old.map", true},
      {"*.js.map", "web/app.js.map", true},
      {"generated/**/old-*.map", "generated/a/b/old-1.map", true},
      {"generated/**/old-*.map", "generated/old-1.map", true},  // ** is also no folder at all
      {"generated/**/old-*.map", "other/a/old-1.map", false},
      // Twelve ** once tried every split of thirty folders: minutes.
      {stars + "x.map", deep + "x.map", true},
      {stars + "y.map", deep + "x.map", false},
      {"d0/**/d29", deep + "x.map", true},  // a folder the map lies below
  };
  for (const auto& c : cases) {
    ProjectSettings settings;
    settings.folder = folder.file("");
    settings.exclude = {{c.pattern, "pondmap.toml:1:1"}};
    EXPECT_EQ(isExcluded(settings, folder.file(c.file), "/"), c.excluded) << c.pattern << " " << c.file;
  }
  // A relative name is the front end's: found from the working folder it gives.
  ProjectSettings settings;
  settings.folder = folder.file("");
  settings.exclude = {{"generated/**/old-*.map", "pondmap.toml:1:1"}};
  EXPECT_TRUE(isExcluded(settings, "generated/a/old-1.map", folder.file("")));
  EXPECT_TRUE(isExcluded(settings, "../generated/old-1.map", folder.file("generated")));
  EXPECT_FALSE(isExcluded(settings, "generated/a/old-1.map", "/elsewhere"));
}

TEST(ProjectFileTest, KeysNestedBeyondAnySettingsAreRefusedBeforeTheyAreParsed) {
  ScratchFolder folder;
  std::string header = "[a", dotted = "a", inlined = "x = ";
  for (int i = 0; i < 50000; ++i) header += ".a";
  for (int i = 0; i < 100000; ++i) dotted += ".a";
  for (int i = 0; i < 40; ++i) inlined += "{a.a = ";  // each table two parts deeper
  const struct {
    std::string text, refusal;
  } cases[] = {
      {header + "]\n", "pondmap.toml:1:128: nests deeper than 64 levels"},
      {dotted + " = 1\n", "pondmap.toml:1:129: nests deeper than 64 levels"},
      {inlined + "1" + std::string(40, '}') + "\n", "nests deeper than 64 levels"},
      // Dots in strings and comments are no keys.
      {"exclude = [\"" + std::string(1000, '.') + "\"]  # " + std::string(1000, '.') + "\n", ""},
      {"[check]\nwarnings = ['''a.b.c''', \"x\\\".y\", 'z.z']\n", ""},
  };
  for (const auto& c : cases) {
    folder.write("pondmap.toml", c.text);
    const std::string refusal = refusalOf(folder.file("pondmap.toml"));
    if (c.refusal.empty()) {
      EXPECT_EQ(refusal, "") << c.text.substr(0, 40);
    } else {
      EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal.substr(0, 300);
    }
  }
}

TEST(ProjectFileTest, AProjectFileThatIsNoRegularFileIsSaidNotWaitedFor) {
  ScratchFolder folder;
  ASSERT_EQ(::mkfifo(folder.file("fifo.toml").c_str(), 0600), 0);
  EXPECT_EQ(refusalOf(folder.file("fifo.toml")),
            folder.file("fifo.toml") + ": not a regular file; a project file is one");
  // Found above a map: a link that names nothing is said, not passed over
  // for the settings of another folder further up.
  std::filesystem::create_directory(folder.file("maps"));
  ASSERT_EQ(::symlink("nowhere.toml", folder.file("maps/pondmap.toml").c_str()), 0);
  ProjectFiles projects({});
  try {
    (void)projects.settingsFor(folder.file("maps/a.map"));
    ADD_FAILURE() << "a broken pondmap.toml was passed over";
  } catch (const PondmapFailure& failure) {
    EXPECT_EQ(std::string(failure.what()), folder.file("maps/pondmap.toml") + ": No such file or directory");
  }
}

}  // namespace
}  // namespace pondmap
