#include "draw/layout/picture_shapes.h"

#include <gtest/gtest.h>

namespace pondmap::draw {

namespace {

TEST(PictureShapesTest, SegmentsCrossBoxesWhereTheyPassThrough) {
  const Box box{10, 10, 20, 20};
  EXPECT_TRUE(crosses(box, {0, 15}, {30, 15}));   // straight through
  EXPECT_TRUE(crosses(box, {15, 15}, {40, 40}));  // from inside
  EXPECT_FALSE(crosses(box, {0, 0}, {30, 5}));    // passes above
  EXPECT_FALSE(crosses(box, {0, 15}, {9, 15}));   // stops short
  EXPECT_FALSE(crosses(box, {0, 21}, {30, 21}));  // parallel, outside
}

TEST(PictureShapesTest, ALabelBesideAPointKeepsItsGap) {
  const Box right = boxBeside({100, 100}, 1, 0, 5, 20, 10);
  EXPECT_DOUBLE_EQ(right.left, 105);
  EXPECT_DOUBLE_EQ(right.top, 95);
  const Box above = boxBeside({100, 100}, 0, -1, 5, 20, 10);
  EXPECT_DOUBLE_EQ(above.bottom, 95);
  EXPECT_DOUBLE_EQ(above.left, 90);
}

TEST(PictureShapesTest, APointInsideEvenAConcavePond) {
  // A U, open at the top: its vertices' mean lies in the gap between its arms.
  const std::vector<PlanePoint> u = {{0, 0},  {10, 0}, {10, 30}, {40, 30},
                                     {40, 0}, {50, 0}, {50, 40}, {0, 40}};
  const std::optional<PlanePoint> inside = pointInside(u);
  ASSERT_TRUE(inside);
  EXPECT_TRUE(boxInside(boxAround(*inside, 2, 2), u)) << inside->x << ", " << inside->y;
  EXPECT_FALSE(boxInside({20, 10, 30, 20}, u));   // in the gap
  EXPECT_FALSE(boxInside({5, 25, 15, 35}, u));    // across an edge
  EXPECT_FALSE(pointInside({{0, 0}, {10, 10}}));  // no inside to a line
}

}  // namespace

}  // namespace pondmap::draw
