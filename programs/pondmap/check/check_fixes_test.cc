#include "check/check_fixes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "common/check_diagnostics.h"

namespace pondmap::check {

namespace {

// A well-formed map, then some of the faults --fix mends: a byte-order
// mark, tabs, commas or semicolons between numbers, line ends of a carriage
// return alone, a count one off.
class FaultyMaps {
 public:
  explicit FaultyMaps(uint32_t seed) : random_(seed) {}

  std::string next() {
    std::vector<std::string> lines;
    const int paths = between(0, 4), ponds = between(0, 3);
    lines.push_back(std::to_string(paths));
    for (int i = 0; i < paths; ++i) lines.push_back(numbers(4));
    lines.push_back(std::to_string(ponds));
    for (int i = 0; i < ponds; ++i) {
      const int vertices = between(0, 5);
      lines.push_back(std::to_string(vertices));
      for (int j = 0; j < vertices; ++j) lines.push_back(numbers(2));
    }
    if (chance(3)) {
      std::string& count = lines[static_cast<size_t>(between(0, static_cast<int>(lines.size()) - 1))];
      if (count.find(' ') == std::string::npos)
        count = std::to_string(std::stoi(count) + (chance(2) ? 1 : -1));
    }
    std::string text;
    for (const std::string& line : lines) text += separated(line) + "\n";
    if (chance(5)) text.insert(0, "\xEF\xBB\xBF");
    if (chance(8)) std::replace(text.begin(), text.end(), '\n', '\r');
    return text;
  }

 private:
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool chance(int oneIn) { return between(1, oneIn) == 1; }
  std::string numbers(int amount) {
    std::string line;
    for (int i = 0; i < amount; ++i) {
      if (i > 0) line += ' ';
      line += std::to_string(between(-128, 127));
    }
    return line;
  }
  std::string separated(std::string line) {
    static constexpr const char* kSeparators[] = {"\t", ",", ";", ", ", "\t\t"};
    if (!chance(4)) return line;
    for (size_t at = line.find(' '); at != std::string::npos; at = line.find(' ', at + 1)) {
      if (chance(2)) line.replace(at, 1, kSeparators[between(0, 4)]);
    }
    return line;
  }

  std::mt19937 random_;
};

bool showsAMendedFault(const FileDiagnostics& found) {
  for (const Diagnostic& d : found.diagnostics) {
    if (d.rule == "tab-in-field") return true;
    for (const char* hint : {"byte-order mark", "carriage return alone", "commas or semicolons"}) {
      if (d.message.find(hint) != std::string::npos) return true;
    }
  }
  return false;
}

// Over many faulty maps: mending twice is mending once, a map mended to read
// cleanly shows none of the faults mended, and one with nothing to mend is
// left to the byte.
TEST(CheckFixesTest, MendingHoldsItsPromises) {
  FaultyMaps maps(2026);
  int mended = 0;
  for (int i = 0; i < 1500; ++i) {
    const std::string map = maps.next();
    const FixedMap once = fixMap(map);
    const FixedMap twice = fixMap(once.bytes);
    ASSERT_EQ(twice.bytes, once.bytes) << "not a fixed point: " << map;
    EXPECT_TRUE(twice.fixes.empty()) << map;
    if (once.fixes.empty()) {
      EXPECT_EQ(once.bytes, map);
      continue;
    }
    ++mended;
    ASSERT_EQ(withEdits(map, editsOf(once)), once.bytes) << "the edits are not the mends: " << map;
    if (once.readsCleanly) {
      EXPECT_FALSE(showsAMendedFault(diagnoseBytes(once.bytes, "m.map", {}))) << map;
    }
  }
  EXPECT_GT(mended, 500) << "the maps should mostly need mending";
}

// Each mend with the finding it mends (its rule, and the line check reports
// it at) and the line it changes, which for a count is not that line.
TEST(CheckFixesTest, WhatIsMendedAndWhatIsNot) {
  const struct {
    std::string map, mended;
    std::vector<std::tuple<int64_t, std::string, int64_t>> fixes;  // line changed, rule, finding's line
    bool clean;
  } cases[] = {
      {"1\n0\t0\t10\t0\n0\n", "1\n0 0 10 0\n0\n", {{2, "too-few-fields", 2}}, true},
      {"1\r\n0,0,10,0\r\n0\r\n", "1\r\n0 0 10 0\r\n0\r\n", {{2, "too-few-fields", 2}}, true},  // CR LF kept
      {"2\n0 0 10 0\n1\n1\n1 2\n", "1\n0 0 10 0\n1\n1\n1 2\n", {{1, "too-few-fields", 3}}, true},
      {"1\n0 0 10 0\n0 0 0 10\n0\n", "2\n0 0 10 0\n0 0 0 10\n0\n", {{1, "bad-count", 3}}, true},
      {"1\n0 0 x\t1 5\n0\n", "1\n0 0 x\t1 5\n0\n", {}, true},  // a word among them: not all numbers
      {"1\n0  0 10 0 \n0\n", "1\n0 0 10 0\n0\n", {{2, "empty-field", 2}}, true},
      {"1\n0  0 10\n0\n", "1\n0  0 10\n0\n", {}, true},  // three numbers: which field was empty is unknown
      {" 1\n0 0 10 0\n0\n", "1\n0 0 10 0\n0\n", {{1, "bad-count", 1}}, true},
      {"0\n2\n3\n1 2\n", "0\n1\n1\n1 2\n", {{2, "missing-lines", 2}, {3, "missing-lines", 3}}, true},
      {"0\n1\n1\n1 2\n3 4\n5 6\n\n", "0\n1\n3\n1 2\n3 4\n5 6\n\n", {{3, "unread-text", 5}}, true},
      {"0\n1\n1\n1 2\n\n3 4\n", "0\n1\n1\n1 2\n\n3 4\n", {}, true},  // a blank line between: not the pond's
      {"0\n1\n1\n1 2\n3 4 5\n", "0\n1\n1\n1 2\n3 4 5\n", {}, true},  // no vertex line
      {"2\n0 0 1 1\n", "2\n0 0 1 1\n", {}, false},                   // the pond count would be missing still
      {"1\n0 0\n", "1\n0 0\n", {}, false},                           // nothing to mend, and it stops ponddist
  };
  for (const auto& c : cases) {
    const FixedMap fixed = fixMap(c.map);
    EXPECT_EQ(fixed.bytes, c.mended) << c.map;
    std::vector<std::tuple<int64_t, std::string, int64_t>> fixes;
    for (const Fix& fix : fixed.fixes) fixes.emplace_back(fix.line, fix.rules.at(0), fix.findingLine);
    EXPECT_EQ(fixes, c.fixes) << c.map;
    EXPECT_EQ(fixed.readsCleanly, c.clean) << c.map;
    EXPECT_EQ(withEdits(c.map, editsOf(fixed)), fixed.bytes) << c.map;
  }
}

// Line ends of a carriage return alone change every line: the one edit is
// the whole file.
TEST(CheckFixesTest, NewLineEndsAreOneEditOfTheWholeFile) {
  const std::string map = "1\r0\t0 10 0\r0\r";
  const FixedMap fixed = fixMap(map);
  EXPECT_EQ(fixed.bytes, "1\n0 0 10 0\n0\n");
  const std::vector<Edit> edits = editsOf(fixed);
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0], (Edit{0, 0, map.size(), map, fixed.bytes}));
}

}  // namespace

}  // namespace pondmap::check
