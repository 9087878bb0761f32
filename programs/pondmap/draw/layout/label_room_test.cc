#include "draw/layout/label_room.h"

#include <gtest/gtest.h>

namespace pondmap::draw {

namespace {

// A label's place: off every text taken, every solid mark, every line it
// must not sit on and the plot's edge; across a dashed line at a cost.
TEST(LabelRoomTest, APlaceIsFreeOfTextsMarksLinesAndTheOutside) {
  const Box plot{0, 0, 100, 100};
  MarkRaster marks(plot);
  marks.addDisc({80, 20}, 4, MarkRaster::kSolid);
  marks.addSegment({{0, 70}, {100, 70}}, 0.5, MarkRaster::kDashed);
  LabelRoom room(plot, marks);
  room.take({10, 10, 30, 20}, std::nullopt);
  const struct {
    const char* what;
    Box box;
    std::vector<Segment> avoid;
    std::optional<double> cost;
  } cases[] = {
      {"free", {40, 30, 60, 40}, {}, 0.0},
      {"over the text taken", {25, 15, 45, 25}, {}, std::nullopt},
      {"touching the text taken", {31, 10, 50, 20}, {}, 0.0},
      {"sticking out of the plot", {90, 90, 110, 95}, {}, std::nullopt},
      {"on a solid mark", {75, 15, 85, 25}, {}, std::nullopt},
      {"across a line it must avoid", {40, 40, 60, 50}, {{{0, 45}, {100, 45}}}, std::nullopt},
  };
  for (const auto& [what, box, avoid, cost] : cases) EXPECT_EQ(room.costAt(box, avoid), cost) << what;
  const std::optional<double> dashed = room.costAt({40, 65, 60, 75}, {});
  ASSERT_TRUE(dashed) << "a dashed line is crossed where nothing is free";
  EXPECT_GT(*dashed, 0);
}

}  // namespace

}  // namespace pondmap::draw
