/*
 * Checks how pond outlines become shapes and which features a whole map yields. textOf turns a
 * feature into a short line of text, so that shape, order of points and closing point are compared
 * at once. The pondFeature tests cover shapes and measures; the last test runs featuresOf on small
 * maps, where the order of the features counts too.
 */
#include "export/export_features.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/numbertext.h"

namespace pondmap::export_ {

namespace {

// The shape names stand in the order of the Shape values that index them. Coordinates are cut to
// whole numbers, so a foot at 2.5 would read as 2: use it for whole points only.
std::string textOf(const Feature& feature) {
  static constexpr const char* kShapes[] = {"Point", "LineString", "Polygon"};
  std::string text = kShapes[static_cast<size_t>(feature.shape)];
  for (const PlanePoint& point : feature.points) {
    text += joined(
        {" ", std::to_string(static_cast<int>(point.x)), ",", std::to_string(static_cast<int>(point.y))});
  }
  return text;
}

// The bow tie fails on area alone, as its terms -16 and 16 cancel. The spike and the corner on an
// edge have nonzero sums, 8 and 6, and so depend on isSimpleRing to be refused.
TEST(PondFeatureTest, APolygonOnlyWhereTheOutlineIsASimpleRingAroundSomeArea) {
  const struct {
    std::vector<Coordinate> vertices;
    std::string expected;
    const char* why;
  } cases[] = {
      {{{1, 1}}, "Point 1,1", "one vertex"},
      {{{1, 1}, {1, 1}, {1, 1}}, "Point 1,1", "one place, repeated"},
      {{{0, 0}, {4, 0}}, "LineString 0,0 4,0", "two vertices"},
      {{{0, 0}, {4, 0}, {0, 0}}, "LineString 0,0 4,0", "back to the first: the same two"},
      {{{0, 0}, {2, 2}, {4, 4}}, "LineString 0,0 2,2 4,4 0,0", "on one line: no area"},
      {{{0, 0}, {4, 0}, {4, 4}}, "Polygon 0,0 4,0 4,4 0,0", "counterclockwise already"},
      {{{0, 0}, {0, 4}, {4, 4}, {4, 0}}, "Polygon 0,0 4,0 4,4 0,4 0,0", "clockwise: turned, vertex 0 first"},
      {{{2, 2}, {4, 0}, {0, 0}, {0, 4}}, "Polygon 2,2 0,4 0,0 4,0 2,2", "clockwise from another vertex 0"},
      {{{0, 0}, {4, 4}, {4, 0}, {0, 4}}, "LineString 0,0 4,4 4,0 0,4 0,0", "a bow tie crosses itself"},
      {{{0, 0}, {4, 0}, {4, 4}, {4, 2}}, "LineString 0,0 4,0 4,4 4,2 0,0", "a spike back along an edge"},
      {{{0, 0}, {4, 0}, {2, 0}, {2, 3}}, "LineString 0,0 4,0 2,0 2,3 0,0", "a corner on another edge"},
      {{{0, 0}, {4, 0}, {4, 4}, {4, 4}, {0, 0}}, "Polygon 0,0 4,0 4,4 0,0", "repeats dropped"},
  };
  for (const auto& c : cases) EXPECT_EQ(textOf(pondFeature(c.vertices)), c.expected) << c.why;
}

// The square runs clockwise, so its doubled area is -32 and must lose its sign before it is halved
// to 16. The triangle has sides 3, 4 and 5.
TEST(PondFeatureTest, AreaAndPerimeterFromTheIntegers) {
  const Feature square = pondFeature({{0, 0}, {0, 4}, {4, 4}, {4, 0}});
  EXPECT_EQ(square.area, 16);
  EXPECT_EQ(square.perimeter, 16);
  const Feature triangle = pondFeature({{0, 0}, {3, 0}, {0, 4}});
  EXPECT_EQ(triangle.area, 6);
  EXPECT_EQ(triangle.perimeter, 12);
  const Feature bowTie = pondFeature({{0, 0}, {4, 4}, {4, 0}, {0, 4}});
  EXPECT_FALSE(bowTie.area) << "a ring that crosses itself encloses no one area";
  EXPECT_EQ(pondFeature({{0, 0}, {4, 0}}).perimeter, 8) << "there and back";
}

TEST(ExportFeaturesTest, PathsPondsVerticesAndTheClosestPair) {
  // The first pond is empty and yields no feature. Features point to their input, which therefore
  // has to outlive them.
  const MapInput input{"m.map", Map{{{{0, 0}, {10, 0}}, {{5, 5}, {5, 5}}}, {Pond{}, Pond{{{3, 4}, {6, 1}}}}},
                       7};
  std::vector<std::string> got;
  for (const Feature& feature : featuresOf(input, true)) {
    got.push_back(joined({nameOf(feature.kind), " ", textOf(feature)}));
  }
  // The point of path 1 measures NaN against the vertices away from it, so
  // the map's result is NaN: no closest pair to draw.
  EXPECT_EQ(got,
            (std::vector<std::string>{"path LineString 0,0 10,0", "path Point 5,5", "pond LineString 3,4 6,1",
                                      "vertex Point 3,4", "vertex Point 6,1"}));
  // Heights are taken to the line through the path, not just to its end at x = 10, so (12, 0)
  // measures 0 and wins over (3, 4), which measures 4.
  const MapInput line{"l.map", Map{{{{0, 0}, {10, 0}}}, {Pond{{{3, 4}, {12, 0}}}}}, 0};
  const std::vector<Feature> features = featuresOf(line, false);
  EXPECT_EQ(textOf(features.back()), "Point 12,0") << "a vertex on the line is its own foot";
  EXPECT_EQ(features.back().kind, FeatureKind::kClosest);
}

}  // namespace

}  // namespace pondmap::export_
