/*
 * Checks the order and the indices that the pair and vertex walks give. Each walk is spelt out as
 * a list of short strings and compared whole, so a missing, repeated or misplaced item fails the
 * test. Empty ponds, empty maps and slices that start partway are covered too.
 */
#include "lib/pair_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "path.pond.vertex@position" for every pair, in the order walked.
std::vector<std::string> walkOf(const Map& map) {
  std::vector<std::string> walk;
  for (const MapPair& pair : MapPairs(map)) {
    walk.push_back(std::to_string(pair.index.path) + "." + std::to_string(pair.index.pond) + "." +
                   std::to_string(pair.index.vertex) + "@" + std::to_string(pair.vertexPosition));
    // The copies a pair carries must match what its own indices select in the map.
    EXPECT_EQ(pair.path, map.paths[pair.index.path]);
    EXPECT_EQ(pair.vertex, map.ponds[pair.index.pond].vertices[pair.index.vertex]);
    EXPECT_EQ(pair.pathLength, pair.path.start.distance(pair.path.end));
  }
  return walk;
}

TEST(MapPairsTest, PathByPathPondByPondVertexByVertex) {
  // Path a has length 5 and path b length zero; a path without length still yields its pairs.
  const Path a{{0, 0}, {3, 4}}, b{{1, 1}, {1, 1}};
  const Pond two{{{5, 5}, {6, 6}}}, one{{{7, 7}}};
  const struct {
    Map map;
    std::vector<std::string> expected;
  } cases[] = {
      {Map{{a, b}, {two, Pond{}, one}}, {"0.0.0@0", "0.0.1@1", "0.2.0@2", "1.0.0@0", "1.0.1@1", "1.2.0@2"}},
      {Map{{a}, {Pond{}, Pond{}, one}}, {"0.2.0@0"}},  // empty ponds at the front are passed over
      {Map{{a, b}, {}}, {}},                           // no ponds
      {Map{{a, b}, {Pond{}}}, {}},                     // no vertices
      {Map{{}, {two}}, {}},                            // no paths
  };
  for (const auto& c : cases) EXPECT_EQ(walkOf(c.map), c.expected);
}

TEST(MapPairsTest, ASliceOfPathsKeepsTheirIndices) {
  const Map map{{{{0, 0}, {1, 0}}, {{0, 0}, {2, 0}}, {{0, 0}, {3, 0}}}, {Pond{{{5, 5}, {6, 6}}}}};
  std::vector<std::string> walk;
  // Paths 1 and 2 of three: the end is exclusive, and the indices count from the whole map's first
  // path, not from the slice's.
  for (const MapPair& pair : MapPairs(map, 1, 3)) {
    walk.push_back(std::to_string(pair.index.path) + "." + std::to_string(pair.index.vertex));
    EXPECT_EQ(pair.path, map.paths[pair.index.path]);
  }
  EXPECT_EQ(walk, (std::vector<std::string>{"1.0", "1.1", "2.0", "2.1"}));
  // Equal bounds make an empty slice, so the iterator is at its end from the start.
  EXPECT_TRUE(MapPairs(map, 2, 2).begin() == std::default_sentinel);
  // From a vertex on, past empty ponds, into the next path from its start.
  const Map ponds{map.paths, {Pond{{{1, 1}}}, Pond{}, Pond{{{2, 2}, {3, 3}}}}};
  walk.clear();
  // Position 1 lies past the single vertex of pond 0 and the empty pond 1, so path 0 begins at
  // pond 2, vertex 0. Path 1 begins again at position 0.
  for (const MapPair& pair : MapPairs(ponds, 0, 2, 1)) {
    walk.push_back(std::to_string(pair.index.path) + "." + std::to_string(pair.index.pond) + "." +
                   std::to_string(pair.index.vertex) + "@" + std::to_string(pair.vertexPosition));
  }
  EXPECT_EQ(walk, (std::vector<std::string>{"0.2.0@1", "0.2.1@2", "1.0.0@0", "1.2.0@1", "1.2.1@2"}));
}

TEST(MapVerticesTest, EveryVertexWithItsPondAndPosition) {
  // Empty ponds stand in front and in between: pond indices jump from 1 to 3, while positions run
  // on as 0, 1, 2.
  const std::vector<Pond> ponds = {Pond{}, Pond{{{1, 2}, {3, 4}}}, Pond{}, Pond{{{5, 6}}}};
  std::vector<std::string> walk;
  for (const MapVertex& vertex : MapVertices(ponds)) {
    walk.push_back(std::to_string(vertex.pond) + "." + std::to_string(vertex.vertex) + "@" +
                   std::to_string(vertex.position) + "=" + std::to_string(vertex.at.x));
  }
  EXPECT_EQ(walk, (std::vector<std::string>{"1.0@0=1", "1.1@1=3", "3.0@2=5"}));
}

}  // namespace
