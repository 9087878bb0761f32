#include "common/output_target.h"

#include <gtest/gtest.h>

namespace pondmap {

namespace {

TEST(OutputTargetTest, AnExtensionIsWhatFollowsTheLastDotOfTheLastComponent) {
  const struct {
    const char* path;
    const char* extension;
  } cases[] = {
      {"maps/x.GPKG", ".gpkg"},  // lower case
      {"a.b/c", ""},             // a dot in a folder's name is none of the file's
      {"x.tar.gz", ".gz"},       // the last dot
      {".hidden", ""},           // a name that begins with its only dot
      {"x.", ""},                // a dot with nothing after it
      {"..", ""},                // the folder above
      {".", ""},                 // this folder
      {"plain", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(extensionOf(c.path), c.extension) << c.path;
}

TEST(OutputTargetTest, FolderAndBaseNameSplitAtTheLastSlash) {
  EXPECT_EQ(folderOf("a/b/c.map"), "a/b/");
  EXPECT_EQ(folderOf("c.map"), "");
  EXPECT_EQ(baseNameOf("a/b/c.map"), "c.map");
  EXPECT_EQ(baseNameOf("c.map"), "c.map");
}

}  // namespace

}  // namespace pondmap
