#include "fmt/fmt_command.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "lib/fake_input_test_util.h"
#include "lib/fatal.h"
#include "lib/parse.h"

namespace pondmap::fmt {

namespace {

// A map file with the lenient reading's every trouble now and then: empty
// fields, tabs, words and out-of-range numbers for coordinates, signs and
// leading zeros, extra fields, CR LF ends, spaces at the ends of lines,
// sections that end early, and text after the last vertex.
class MalformedMaps {
 public:
  explicit MalformedMaps(uint32_t seed) : state_(seed) {}

  std::string next() {
    std::string text = count(between(0, 6));
    const int64_t paths = lastCount_;
    for (int64_t i = 0; i < paths && !cut(); ++i) text += fields(4);
    text += count(between(0, 5));
    const int64_t ponds = lastCount_;
    for (int64_t i = 0; i < ponds && !cut(); ++i) {
      text += count(between(0, 6));
      const int64_t vertices = lastCount_;
      for (int64_t j = 0; j < vertices && !cut(); ++j) text += fields(2);
    }
    while (chance(4)) text += chance(2) ? pick({"", "  ", "trailing words", "\t", "9 9 9 9"}) + end() : "";
    return text;
  }

 private:
  uint32_t nextRandom() {
    state_ = state_ * 1103515245u + 12345u;
    return state_ >> 8;
  }
  int64_t between(int64_t low, int64_t high) {
    return low + static_cast<int64_t>(nextRandom() % static_cast<uint32_t>(high - low + 1));
  }
  bool chance(int64_t oneIn) { return between(1, oneIn) == 1; }
  std::string pick(std::initializer_list<const char*> choices) {
    return *(choices.begin() + between(0, static_cast<int64_t>(choices.size()) - 1));
  }
  std::string end() { return chance(6) ? "\r\n" : "\n"; }
  bool cut() { return chance(40); }  // the file ends early

  std::string count(int64_t value) {
    lastCount_ = value;
    std::string text = std::to_string(value);
    if (chance(10)) text = "+" + text;
    if (chance(10)) text = "00" + text;
    if (chance(60)) text += " ";  // not a count any more: the reading stops
    return text + end();
  }

  std::string field() {
    switch (between(0, 12)) {
      case 0:
        return "";
      case 1:
        return pick({"abc", "1.5", "0x10", "+-1", "-"});
      case 2:
        return pick({"200", "-300", "300abc", "128", "-129"});
      case 3:
        return pick({"+7", "007", "-0", "-128"});
      case 4:
        return std::to_string(between(-128, 127)) + "\t" + std::to_string(between(0, 9));
      default:
        return std::to_string(between(-128, 127));
    }
  }

  std::string fields(int amount) {
    std::string text = chance(20) ? " " : "";
    for (int i = 0; i < amount + (chance(8) ? static_cast<int>(between(1, 2)) : 0); ++i) {
      if (i > 0) text += chance(15) ? "  " : " ";
      text += field();
    }
    if (chance(10)) text += " ";
    return text + end();
  }

  uint32_t state_;
  int64_t lastCount_ = 0;
};

// The map `text` reads as, with its notes; nothing where the reading stops.
std::optional<Map> readMap(const std::string& text, ReadNotes* notes = nullptr) {
  Scanner scanner = scanFake({.bytes = text, .chunk = 64});
  try {
    return parseMapLines(scanner, notes);
  } catch (const FatalStopError&) {
    return std::nullopt;
  }
}

TEST(FmtTest, TheCanonicalFormReadsAsTheMapAndIsAFixedPoint) {
  MalformedMaps maps(2026);
  int formatted = 0;
  for (int i = 0; i < 1500; ++i) {
    const std::string text = maps.next();
    const std::optional<Map> map = readMap(text);
    if (!map) continue;  // fmt refuses what ponddist stops on
    ++formatted;
    const std::string canonical = canonicalText(*map);
    ReadNotes notes;
    const std::optional<Map> again = readMap(canonical, &notes);
    ASSERT_TRUE(again) << testing::PrintToString(text);
    // The same map, so ponddist's listing, trace and result are the same
    // bytes for both, given the same file name.
    EXPECT_EQ(*again, *map) << testing::PrintToString(text);
    EXPECT_EQ(canonicalText(*again), canonical) << testing::PrintToString(text);
    for (const ReadNote& note : notes.list) {
      EXPECT_TRUE(note.kind == NoteKind::kZeroLengthPath || note.kind == NoteKind::kNoPair)
          << note.text << " in the canonical form of " << testing::PrintToString(text);
    }
  }
  EXPECT_GE(formatted, 1000) << "too few of the generated maps could be read to show anything";
}

TEST(FmtTest, TheCanonicalText) {
  const struct {
    std::string input, expected;
  } cases[] = {
      {"1\r\n+1  2 3 4 5\r\n1\r\n3\r\n007 -0\r\n300 x\r\n", "1\n1 0 2 3\n1\n3\n7 0\n127 0\n0 0\n"},
      {"0\n1\n1\n5 5 extra\nnever read\n", "0\n1\n1\n5 5\n"},
      {"1\n-300 5 abc 4\n0\n", "1\n-128 5 0 4\n0\n"},
      {"0\n3\n1\n5 5\n", "0\n3\n1\n5 5\n0\n0\n"},  // ponds the file lacks
  };
  for (const auto& c : cases) {
    const std::optional<Map> map = readMap(c.input);
    ASSERT_TRUE(map) << c.input;
    EXPECT_EQ(canonicalText(*map), c.expected) << testing::PrintToString(c.input);
  }
}

}  // namespace

}  // namespace pondmap::fmt
