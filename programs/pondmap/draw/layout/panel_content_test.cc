#include "draw/layout/panel_content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lib/distance.h"

namespace pondmap::draw {

namespace {

TEST(PanelContentTest, EachVertexAndPathGetsItsOwnSmallestDistance) {
  // Path 0 along the x axis, path 1 a point (no line), path 2 up the y axis.
  const MapInput input{"m.map", Map{{{{0, 0}, {10, 0}}, {{5, 5}, {5, 5}}, {{0, 0}, {0, 10}}},
                                    {Pond{{{3, 4}, {8, 1}}}, Pond{}, Pond{{{-2, 6}}}}}};
  const PanelContent content = contentOf(input);
  // By position: (3, 4), (8, 1), (-2, 6); the point measures nothing.
  // ponddist's law of cosines is off from these by rounding only.
  const auto near = testing::DoubleNear(1e-9);
  EXPECT_THAT(content.distances.vertices, testing::Pointwise(near, std::vector<double>{3, 1, 2}));
  ASSERT_EQ(content.distances.paths.size(), 3u);
  EXPECT_NEAR(content.distances.paths[0], 1, 1e-9);
  EXPECT_TRUE(std::isnan(content.distances.paths[1]));
  EXPECT_NEAR(content.distances.paths[2], 2, 1e-9);
  EXPECT_NEAR(content.lowest, 1, 1e-9);
  EXPECT_NEAR(content.highest, 3, 1e-9);
  // ponddist's result is NaN (path 1), so there is no foot to draw.
  EXPECT_TRUE(std::isnan(content.closest.measured.distance));
  EXPECT_FALSE(content.hasFoot);
}

TEST(PanelContentTest, TheClosestPairHasItsFoot) {
  const MapInput input{"m.map", Map{{{{0, 0}, {10, 0}}}, {Pond{{{3, 4}, {12, 2}}}}}};
  const PanelContent content = contentOf(input);
  ASSERT_TRUE(content.hasFoot);
  EXPECT_EQ(content.foot.x, 12);
  EXPECT_EQ(content.foot.y, 0);
  EXPECT_EQ(content.foot.along, 1.2);  // beyond the end: the line is drawn out to it
}

TEST(PanelContentTest, NothingMeasured) {
  const MapInput input{"m.map", Map{{{{1, 1}, {1, 1}}}, {Pond{{{3, 4}}}}}};
  const PanelContent content = contentOf(input);
  EXPECT_TRUE(std::isnan(content.distances.vertices[0]));  // no path with a line
  EXPECT_TRUE(std::isnan(content.lowest));
  const PanelContent empty = contentOf({"e.map", Map{{{{0, 0}, {1, 0}}}, {}}});
  EXPECT_EQ(empty.distances.paths[0], kNoPairDistance);
  EXPECT_FALSE(empty.hasFoot);
}

}  // namespace

}  // namespace pondmap::draw
