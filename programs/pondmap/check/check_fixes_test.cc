#include "check/check_fixes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "check/check_diagnostics.h"
#include "lib/throwing_stops_test_util.h"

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
  const ThrowingStops throwing;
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
    if (once.readsCleanly) {
      EXPECT_FALSE(showsAMendedFault(diagnoseBytes(once.bytes, "m.map", {}))) << map;
    }
  }
  EXPECT_GT(mended, 500) << "the maps should mostly need mending";
}

TEST(CheckFixesTest, WhatIsMendedAndWhatIsNot) {
  const ThrowingStops throwing;
  const struct {
    std::string map, mended;
    size_t fixes;
    bool clean;
  } cases[] = {
      {"1\n0\t0\t10\t0\n0\n", "1\n0 0 10 0\n0\n", 1, true},
      {"1\r\n0,0,10,0\r\n0\r\n", "1\r\n0 0 10 0\r\n0\r\n", 1, true},  // CR LF kept
      {"2\n0 0 10 0\n1\n1\n1 2\n", "1\n0 0 10 0\n1\n1\n1 2\n", 1, true},
      {"1\n0 0 x\t1 5\n0\n", "1\n0 0 x\t1 5\n0\n", 0, true},  // a word among them: not all numbers
      {"1\n0  0 10 0\n0\n", "1\n0  0 10 0\n0\n", 0, true},    // two spaces: which field was meant is unknown
      {"1\n0 0\n", "1\n0 0\n", 0, false},                     // nothing to mend, and it stops ponddist
  };
  for (const auto& c : cases) {
    const FixedMap fixed = fixMap(c.map);
    EXPECT_EQ(fixed.bytes, c.mended) << c.map;
    EXPECT_EQ(fixed.fixes.size(), c.fixes) << c.map;
    EXPECT_EQ(fixed.readsCleanly, c.clean) << c.map;
  }
}

}  // namespace

}  // namespace pondmap::check
