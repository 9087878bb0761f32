/*
 * Checks the layout arithmetic by itself, with no picture drawn. Tick steps, map extents and line
 * clipping are tested by direct calls, while the grid tests build their input through one shared
 * request helper, so the band heights it sets reappear as literals in their expectations. Changing
 * a height there means changing those sums too.
 */
#include "draw/layout/drawing_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pondmap::draw {

namespace {

TEST(DrawingGeometryTest, TickStepsAreOneTwoOrFiveTimesAPowerOfTen) {
  // Each expected step is the smallest allowed one that cuts the span into at most ten parts: 10 /
  // 1 is ten, but 11 / 1 is eleven, so 11 moves on to 2. A span of 0.5 stays at the floor of 1.
  const struct {
    double span;
    double step;
  } cases[] = {{0.5, 1}, {6, 1},  {10, 1},  {11, 2},   {20, 2},
               {35, 5},  {50, 5}, {99, 10}, {300, 50}, {1e6, 1e5}};
  for (const auto& c : cases) EXPECT_EQ(tickStep(c.span), c.step) << c.span;
}

TEST(DrawingGeometryTest, TicksAreTheMultiplesOfTheStepInRange) {
  EXPECT_EQ(ticksOf(-3.5, 3.5, 1), (std::vector<double>{-3, -2, -1, 0, 1, 2, 3}));
  EXPECT_EQ(ticksOf(-150.5, 150.5, 50), (std::vector<double>{-150, -100, -50, 0, 50, 100, 150}));
  EXPECT_EQ(ticksOf(0.2, 0.8, 1), (std::vector<double>{}));
}

TEST(DrawingGeometryTest, ExtentsAreSquareWithAMarginAndNeverEmpty) {
  // Panel::scale() divides by the extent's width, so even a map without points needs a width above
  // zero.
  const Extent empty = extentOf(Map{}, {});
  EXPECT_EQ(empty.maxX - empty.minX, empty.maxY - empty.minY);
  EXPECT_GT(empty.maxX - empty.minX, 0);

  const Extent wide = extentOf(Map{{{{-100, 0}, {100, 10}}}, {}}, {{0, -50}});
  EXPECT_EQ(wide.maxX - wide.minX, wide.maxY - wide.minY);
  EXPECT_LT(wide.minX, -100);
  EXPECT_GT(wide.maxX, 100);
  EXPECT_LT(wide.minY, -50);  // the extra point (a foot) is inside too
}

LayoutRequest requestFor(double width, size_t columns = 0) {
  return {width, columns, kNarrowestPanel, [](double /*panelWidth*/) { return PanelBands{50, 30}; }, 40};
}

TEST(DrawingGeometryTest, PanelsMapUnitsToPictureUnitsWithYUp) {
  // Three columns would fit too (800 / 3 is about 266, above 240), so the two columns here come
  // from the choice of shape, not from the width limit.
  const PanelGrid layout = panelGridOf({{0, 0, 10, 10}, {0, 0, 10, 10}, {0, 0, 10, 10}}, requestFor(800));
  ASSERT_EQ(layout.panels.size(), 3u);
  EXPECT_EQ(layout.columns, 2u);
  EXPECT_EQ(layout.rows, 2u);
  const Panel& second = layout.panels[1];
  EXPECT_EQ(second.left, 400);
  EXPECT_EQ(second.plotTop, second.top + 50);
  const PlanePoint lowerLeft = second.toPicture(0, 0), upperRight = second.toPicture(10, 10);
  EXPECT_DOUBLE_EQ(lowerLeft.x, second.plotLeft);
  EXPECT_DOUBLE_EQ(lowerLeft.y, second.plotTop + second.plotSize);
  EXPECT_DOUBLE_EQ(upperRight.x, second.plotLeft + second.plotSize);
  EXPECT_DOUBLE_EQ(upperRight.y, second.plotTop);
  EXPECT_EQ(layout.panels[2].top, second.top + second.height);
  EXPECT_EQ(second.height, 50 + second.plotSize + 30);
  EXPECT_EQ(layout.footerTop, 2 * second.height);
  EXPECT_EQ(layout.height, std::ceil(layout.footerTop + 40));  // the band under the panels
}

TEST(DrawingGeometryTest, ColumnsMakeThePictureSquareButNoPanelTooNarrow) {
  const struct {
    size_t maps;
    double width;
    size_t asked, columns;
  } cases[] = {
      {1, 960, 0, 1},   {2, 960, 0, 2},   {4, 960, 0, 2}, {9, 960, 0, 3},   {10, 960, 0, 4},
      {100, 960, 0, 4}, {100, 200, 0, 1}, {9, 200, 0, 1}, {9, 20000, 0, 3}, {20, 960, 2, 2},
      {20, 960, 10, 4}, {3, 960, 5, 3},  // no more than fit, nor than maps
  };
  // At 960 wide the limit is 960 / 240 = 4 columns, which caps both 100 maps and a request for 10.
  for (const auto& c : cases) {
    const PanelGrid layout =
        panelGridOf(std::vector<Extent>(c.maps, {0, 0, 1, 1}), requestFor(c.width, c.asked));
    EXPECT_EQ(layout.columns, c.columns)
        << c.maps << " maps, " << c.width << " wide, " << c.asked << " asked";
    // A picture 200 wide still gets one column, narrower than the minimum, hence the smaller of
    // the two.
    EXPECT_GE(layout.panels[0].width, std::min(c.width, kNarrowestPanel));
    EXPECT_EQ(layout.panels.size(), c.maps);
  }
}

TEST(DrawingGeometryTest, TickStepsGrowOneTwoFive) {
  EXPECT_EQ(nextTickStep(1), 2);
  EXPECT_EQ(nextTickStep(2), 5);
  EXPECT_EQ(nextTickStep(5), 10);
  EXPECT_EQ(nextTickStep(50), 100);
  EXPECT_EQ(nextTickStep(200), 500);
}

TEST(DrawingGeometryTest, ClipsTheWholeLineNotTheSegment) {
  const Extent box{0, 0, 10, 10};
  PlanePoint start{}, end{};
  ASSERT_TRUE(clipLine(box, {4, 4}, {5, 5}, start, end));  // a short segment: the whole diagonal
  EXPECT_DOUBLE_EQ(start.x, 0);
  EXPECT_DOUBLE_EQ(start.y, 0);
  EXPECT_DOUBLE_EQ(end.x, 10);
  EXPECT_DOUBLE_EQ(end.y, 10);
  // Here x = 20 + 10t, so the box spans t from -2 to -1, wholly outside the segment's own 0 to 1.
  ASSERT_TRUE(clipLine(box, {20, 3}, {30, 3}, start, end));  // outside, but its line crosses
  EXPECT_DOUBLE_EQ(start.x, 0);
  EXPECT_DOUBLE_EQ(end.x, 10);
  EXPECT_FALSE(clipLine(box, {20, 20}, {21, 19}, start, end));  // misses the box
  EXPECT_FALSE(clipLine(box, {0, 11}, {1, 11}, start, end));    // parallel, above it
}

}  // namespace

}  // namespace pondmap::draw
