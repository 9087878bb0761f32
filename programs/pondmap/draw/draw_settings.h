// What draw takes of the picture, and in which words: one table that the
// command line's options and the Python module's arguments both read, so
// that the two take the same ranges and say them alike.
#ifndef PONDMAP_DRAW_SETTINGS_H_
#define PONDMAP_DRAW_SETTINGS_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "draw/layout/picture_layout.h"

namespace pondmap::draw {

// A whole number's range, both ends in.
struct WholeRange {
  int low, high;
};

inline constexpr WholeRange kWidthPixels{200, 20000};
inline constexpr WholeRange kColumnsInARow{1, 100};  // or none, for the columns chosen
inline constexpr int kDefaultWidth = 960;

// The colour scale's spread, and whether it follows the distances or
// their logarithm, by their words (each table's first is the other's "no").
inline constexpr std::array<std::string_view, 2> kScaleWords = {"shared", "panel"};
inline constexpr std::array<std::string_view, 2> kColourScaleWords = {"linear", "log"};

// The scale `word` names, or nothing for no word of kScaleWords.
inline std::optional<ScaleKind> scaleNamed(std::string_view word) {
  if (word == kScaleWords[0]) return ScaleKind::kShared;
  if (word == kScaleWords[1]) return ScaleKind::kPanel;
  return std::nullopt;
}

// Whether the colours follow the logarithm, for a word of
// kColourScaleWords; nothing for another.
inline std::optional<bool> logScaleNamed(std::string_view word) {
  if (word == kColourScaleWords[0]) return false;
  if (word == kColourScaleWords[1]) return true;
  return std::nullopt;
}

// "shared or panel", for a message.
inline std::string eitherOf(const std::array<std::string_view, 2>& words) {
  return std::string(words[0]) + " or " + std::string(words[1]);
}

// The words as strings, for the command line's checks.
inline std::vector<std::string> wordsOf(const std::array<std::string_view, 2>& words) {
  return {std::string(words[0]), std::string(words[1])};
}

}  // namespace pondmap::draw

#endif  // PONDMAP_DRAW_SETTINGS_H_
