#include "draw/layout/panel_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pondmap::draw {

namespace {

TEST(PanelTextsTest, ATitleShowsTheShortestTailThatTellsItsMapApart) {
  const struct {
    std::vector<std::string> names, tails;
  } cases[] = {
      {{"/srv/survey/east-field.map", "/srv/survey/north-field.map"}, {"east-field.map", "north-field.map"}},
      // Base names that repeat take as many folders more as set them apart.
      {{"north/2024/a.map", "south/2024/a.map", "b.map"}, {"north/2024/a.map", "south/2024/a.map", "b.map"}},
      {{"x/a.map", "y/a.map", "y/b.map"}, {"x/a.map", "y/a.map", "b.map"}},
      // A name that is all of another's tail keeps its whole name.
      {{"a.map", "d/a.map"}, {"a.map", "d/a.map"}},
      // The same file given twice is the same map: its base name.
      {{"d/a.map", "d/a.map"}, {"a.map", "a.map"}},
      {{"/a.map", "<stdin>", "/"}, {"a.map", "<stdin>", "/"}},
      {{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(distinctTails(c.names), c.tails) << c.names.size();
}

}  // namespace

}  // namespace pondmap::draw
