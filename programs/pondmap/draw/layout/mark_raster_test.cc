#include "draw/layout/mark_raster.h"

#include <gtest/gtest.h>

namespace pondmap::draw {

namespace {

Box around(double x, double y, double half) { return {x - half, y - half, x + half, y + half}; }

TEST(MarkRasterTest, ABoxSeesTheMarksThatReachIt) {
  MarkRaster raster({0, 0, 200, 200});
  raster.addSegment({{10, 10}, {190, 190}}, 1.5, MarkRaster::kSolid);
  raster.addDisc({150, 40}, 3.5, MarkRaster::kSolid);
  // A dashed line running far beyond the plot on both sides.
  raster.addSegment({{-1000, 100}, {1000, 100}}, 0.5, MarkRaster::kDashed);
  const struct {
    const char* what;
    Box box;
    uint8_t layers;
  } cases[] = {
      {"on the diagonal", around(100, 100, 1), MarkRaster::kSolid | MarkRaster::kDashed},
      {"beside the diagonal, within its width", around(52, 49, 0.2), MarkRaster::kSolid},
      {"well off the diagonal", around(60, 30, 5), 0},
      {"on the dot's edge", around(153, 40, 0.2), MarkRaster::kSolid},
      {"clear of the dot", around(160, 40, 2), 0},
      {"on the dashed line only", around(40, 101, 1), MarkRaster::kDashed},
      {"past the diagonal's end", around(196, 196, 1), 0},
  };
  for (const auto& [what, box, layers] : cases) EXPECT_EQ(raster.under(box), layers) << what;
}

// A mark stands in the raster as it is drawn: widened by half its stroke,
// dashed where it is dashed, with its arrowhead; a mark without a footprint
// not at all.
TEST(MarkRasterTest, AMarkTakesTheRoomItIsDrawnIn) {
  MarkRaster raster({0, 0, 200, 200});
  raster.add({.shape = MarkShape::kLine,
              .points = {{10, 20}, {110, 20}},
              .style = {.strokeWidth = 3, .arrowhead = true}});
  raster.add({.shape = MarkShape::kLine,
              .points = {{10, 60}, {190, 60}},
              .style = {.strokeWidth = 0.8, .dashes = "5 4"}});
  raster.add(
      {.shape = MarkShape::kCircle, .points = {{100, 120}}, .radius = 9, .style = {.strokeWidth = 5.5}});
  raster.add({.shape = MarkShape::kLine,
              .points = {{10, 180}, {190, 180}},
              .style = {.strokeWidth = 4},
              .footprint = Footprint::kNone});
  const struct {
    const char* what;
    Box box;
    uint8_t layers;
  } cases[] = {
      {"on the line", around(50, 20, 0.2), MarkRaster::kSolid},
      {"beside the line, past half its stroke", around(50, 25, 0.2), 0},
      {"beside the arrowhead, at the line's end", around(106, 25, 0.2), MarkRaster::kSolid},
      {"clear of the arrowhead", around(125, 20, 0.2), 0},
      {"on the dashed line", around(100, 60, 0.2), MarkRaster::kDashed},
      {"inside the ring", around(100, 120, 0.2), MarkRaster::kSolid},
      {"on the ring's halo, outside its radius", around(110.5, 120, 0.2), MarkRaster::kSolid},
      {"past the halo", around(115, 120, 0.2), 0},
      {"on a mark that takes no room", around(100, 180, 0.2), 0},
  };
  for (const auto& [what, box, layers] : cases) EXPECT_EQ(raster.under(box), layers) << what;
}

// A plot of 20,000 units gets coarser cells, never gigabytes: a mark still
// shows under the box that holds it.
TEST(MarkRasterTest, AHugePlotStillFindsItsMarks) {
  MarkRaster raster({0, 0, 20000, 20000});
  raster.addDisc({12345, 6789}, 2, MarkRaster::kSolid);
  EXPECT_EQ(raster.under(around(12345, 6789, 1)), MarkRaster::kSolid);
  EXPECT_EQ(raster.under(around(12445, 6789, 10)), 0);
}

}  // namespace

}  // namespace pondmap::draw
