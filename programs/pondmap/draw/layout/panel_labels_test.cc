#include "draw/layout/panel_labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "draw/draw_style.h"
#include "draw/layout/panel_layout.h"
#include "draw/layout/plot_geometry.h"

namespace pondmap::draw {

namespace {

// The labels as a panel places them: clear of its inset and its marks.
std::vector<PlacedLabel> labelsOf(const PanelView& view, const std::optional<Inset>& inset) {
  return placeLabels(view, inset, marksWith(view, inset));
}

const Map kLakeDistrict{
    {{{-100, -40}, {90, 60}}, {{-120, 80}, {110, 75}}, {{10, -128}, {20, 127}}},
    {Pond{{{-60, 10}, {-45, 25}, {-30, 18}, {-38, 0}, {-55, -5}}},
     Pond{{{40, -70}, {70, -60}, {75, -90}, {45, -100}}}, Pond{{{-10, 100}, {5, 112}, {0, 120}}}}};
// The closest vertex on its path's line, among four vertices around it.
const Map kDiagonal{{{{-50, -50}, {50, 50}}},
                    {Pond{{{20, 20}, {30, 10}, {-60, -60}, {120, 120}, {-20, 35}}}}};

// A pond of 127 vertices packed around the closest pair, and many paths.
Map crowdedMap() {
  Map map;
  for (int i = 0; i < 40; ++i) map.paths.push_back({{i - 20, -100}, {20 - i, 100}});
  Pond pond;
  for (int k = 0; k < 127; ++k) pond.vertices.push_back({(k * 13) % 41 - 20, (k * 7) % 37 - 18});
  map.ponds = {pond, pond};
  return map;
}

struct Laid {
  PanelContent content;
  Panel panel;
  ColourScale scale{0, 1, "scale", false, 0};
  PanelTexts texts;

  explicit Laid(const MapInput& input, double plotSize = 500)
      : content(contentOf(input)),
        panel{0,
              0,
              plotSize + 100,
              plotSize + 100,
              50,
              50,
              plotSize,
              extentOf(input.map, content.hasFoot ? std::vector<PlanePoint>{{content.foot.x, content.foot.y}}
                                                  : std::vector<PlanePoint>{})} {}
  PanelView view() const { return {panel, content, scale, texts, ScaleKind::kPanel, "0", true}; }
};

Segment pathLine(const PanelView& view, const Path& path) {
  PlanePoint start{}, end{};
  clipLine(view.panel.extent, {static_cast<double>(path.start.x), static_cast<double>(path.start.y)},
           {static_cast<double>(path.end.x), static_cast<double>(path.end.y)}, start, end);
  return {view.at(start.x, start.y), view.at(end.x, end.y)};
}

// What every placing must keep: no overlap, inside the plot, clear of the
// closest pair's lines (for its own labels) and of each path's own line.
void expectClearLabels(const PanelView& view, const std::vector<PlacedLabel>& labels,
                       const std::string& what) {
  const Panel& panel = view.panel;
  const Box plot{panel.plotLeft, panel.plotTop, panel.plotLeft + panel.plotSize,
                 panel.plotTop + panel.plotSize};
  const Map& map = view.content.input->map;
  const Path& closestPath = map.paths[view.content.closest.measured.pair.path];
  for (size_t i = 0; i < labels.size(); ++i) {
    const PlacedLabel& label = labels[i];
    EXPECT_TRUE(plot.contains(label.box)) << what << ": " << label.text;
    for (size_t j = i + 1; j < labels.size(); ++j)
      EXPECT_FALSE(label.box.intersects(labels[j].box))
          << what << ": " << label.text << " / " << labels[j].text;
    if ((label.kind == LabelKind::kDistance || label.kind == LabelKind::kPair)) {
      EXPECT_FALSE(crosses(label.box, closestVertexAt(view), closestFootAt(view))) << what;
      EXPECT_FALSE(crosses(label.box, pathLine(view, closestPath).from, pathLine(view, closestPath).to))
          << what;
    }
    if (label.kind == LabelKind::kPath) {
      const Segment line = pathLine(view, map.paths[std::stoul(label.text)]);
      EXPECT_FALSE(crosses(label.box, line.from, line.to)) << what << ": path " << label.text;
    }
  }
}

size_t count(const std::vector<PlacedLabel>& labels, LabelKind kind) {
  size_t amount = 0;
  for (const PlacedLabel& label : labels) amount += label.kind == kind ? 1 : 0;
  return amount;
}

TEST(PanelLabelsTest, EveryNumberAndTheDistanceClearOfTheirLines) {
  // The smallest pond of the lake district is too small for its number: it
  // stands beside the pond, on a leader from the pond's middle.
  const struct {
    const char* name;
    Map map;
    size_t pondsOnLeaders;
  } cases[] = {{"lake-district", kLakeDistrict, 1}, {"diagonal", kDiagonal, 0}};
  for (const auto& [name, map, pondsOnLeaders] : cases) {
    const MapInput input{name, map};
    Laid laid(input);
    const std::vector<PlacedLabel> labels = labelsOf(laid.view(), std::nullopt);
    expectClearLabels(laid.view(), labels, name);
    EXPECT_EQ(count(labels, LabelKind::kDistance), 1u) << name;
    EXPECT_EQ(count(labels, LabelKind::kPath), map.paths.size()) << name;
    EXPECT_EQ(count(labels, LabelKind::kPond), map.ponds.size()) << name;
    size_t onLeaders = 0;
    for (const PlacedLabel& label : labels)
      onLeaders += label.kind == LabelKind::kPond && label.leader ? 1u : 0u;
    EXPECT_EQ(onLeaders, pondsOnLeaders) << name;
  }
}

// No label lies across a mark: a path or its arrowhead's end, a pond's
// outline, a vertex's dot, the ring (on pond.map the outline once ran
// through "pond 0, vertex 1"). Where the pair's surroundings are full, its
// label goes further out, on a leader from its ring; where nothing on the
// plot is free, numbers are left out (their tooltips name them).
void expectNoMarkUnder(const PanelView& view, const std::vector<PlacedLabel>& labels,
                       const std::string& what) {
  const Map& map = view.content.input->map;
  for (const PlacedLabel& label : labels) {
    const Box& box = label.box;
    for (const Path& path : map.paths)
      EXPECT_FALSE(crosses(box, view.at(path.start), view.at(path.end))) << what << ": " << label.text;
    for (const Pond& pond : map.ponds) {
      for (size_t i = 0; i < pond.vertices.size(); ++i) {
        const PlanePoint at = view.at(pond.vertices[i]);
        EXPECT_FALSE(crosses(box, at, view.at(pond.vertices[(i + 1) % pond.vertices.size()])))
            << what << ": " << label.text << " on a pond's outline";
        EXPECT_FALSE(box.intersects({at.x - 1.5, at.y - 1.5, at.x + 1.5, at.y + 1.5}))
            << what << ": " << label.text << " on a vertex";
      }
    }
    if (view.content.hasClosest) {
      const PlanePoint v = closestVertexAt(view);
      EXPECT_FALSE(
          box.intersects({v.x - kRingRadius, v.y - kRingRadius, v.x + kRingRadius, v.y + kRingRadius}))
          << what << ": " << label.text << " on the ring";
    }
  }
}

TEST(PanelLabelsTest, NoLabelLiesAcrossAMark) {
  const struct {
    const char* name;
    Map map;
    std::vector<double> plotSizes;
  } cases[] = {{"pond", Map{{{{0, 0}, {10, 0}}}, {Pond{{{0, 5}, {3, 4}}}}}, {200, 500}},
               {"lake-district", kLakeDistrict, {200, 500}},
               {"diagonal", kDiagonal, {200, 500}},
               {"crowded", crowdedMap(), {120, 300, 600}}};
  for (const auto& [name, map, plotSizes] : cases) {
    const MapInput input{name, map};
    for (const double plotSize : plotSizes) {
      Laid laid(input, plotSize);
      expectNoMarkUnder(laid.view(), labelsOf(laid.view(), std::nullopt),
                        name + std::string(" ") + std::to_string(plotSize));
    }
  }
}

// Vertices packed round the pair: its label lies away from it, and a leader
// runs from the ring to just short of the label.
TEST(PanelLabelsTest, APairInACrowdGetsALeaderToItsLabel) {
  const MapInput input{"crowded", crowdedMap()};
  Laid laid(input, 600);
  const PanelView view = laid.view();
  const std::vector<PlacedLabel> labels = labelsOf(view, std::nullopt);
  ASSERT_EQ(count(labels, LabelKind::kDistance), 1u);
  const PlacedLabel& label = labels.front();
  ASSERT_TRUE(label.leader.has_value());
  const PlanePoint v = closestVertexAt(view);
  EXPECT_NEAR(std::hypot(label.leader->from.x - v.x, label.leader->from.y - v.y), kRingRadius + kRingWidth,
              1e-9);
  const PlanePoint end = label.leader->to;
  const double dx = std::max({label.box.left - end.x, 0.0, end.x - label.box.right});
  const double dy = std::max({label.box.top - end.y, 0.0, end.y - labels[1].box.bottom});
  EXPECT_GT(std::hypot(dx, dy), 1);
  EXPECT_LT(std::hypot(dx, dy), 3);
}

// On a small plot where the pair's two lines find no free place, its
// distance still does (the panel's subtitle names the pond and vertex).
TEST(PanelLabelsTest, WhereTwoLinesFindNoRoomTheDistanceStandsAlone) {
  const MapInput input{"three paths", Map{{{{2, 11}, {-9, -3}}, {{3, 1}, {11, 10}}, {{1, 0}, {5, -9}}},
                                          {Pond{{{-14, 8}, {-13, -8}, {5, -6}}}}}};
  Laid laid(input, 164);
  const std::optional<Inset> inset = insetFor(laid.view());
  ASSERT_TRUE(inset.has_value());  // its perpendicular is short: the inset takes a corner
  const std::vector<PlacedLabel> labels = labelsOf(laid.view(), inset);
  EXPECT_EQ(count(labels, LabelKind::kDistance), 1u);
  EXPECT_EQ(count(labels, LabelKind::kPair), 0u);
  expectNoMarkUnder(laid.view(), labels, "three paths");
}

TEST(PanelLabelsTest, ACrowdedPlotLeavesNumbersOutRatherThanOverlapThem) {
  const MapInput input{"crowded", crowdedMap()};
  for (const double plotSize : {120.0, 300.0}) {
    Laid laid(input, plotSize);
    const Box inset{50, 50, 100, 100};
    const std::vector<PlacedLabel> labels = labelsOf(laid.view(), Inset{inset, laid.panel, inset});
    expectClearLabels(laid.view(), labels, "crowded");
    EXPECT_LT(count(labels, LabelKind::kPath), 40u);  // not all fit
    for (const PlacedLabel& label : labels) EXPECT_FALSE(label.box.intersects(inset)) << label.text;
  }
}

}  // namespace

}  // namespace pondmap::draw
