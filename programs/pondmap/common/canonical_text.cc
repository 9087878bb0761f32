/*
 * Writes every list after its own length: the number of paths and a line of four integers for
 * each, then the number of ponds and, for each, its vertex count and a line per vertex.
 */
#include "common/canonical_text.h"

#include "lib/numbertext.h"

namespace pondmap {

// One path from (0,0) to (4,0) and no pond give "1\n0 0 4 0\n0\n".
std::string canonicalText(const Map& map) {
  std::string text;
  const auto point = [&text](const Coordinate& at) {
    appendInteger(text, at.x);
    text += ' ';
    appendInteger(text, at.y);
  };
  appendInteger(text, static_cast<int64_t>(map.paths.size()));
  text += '\n';
  for (const Path& path : map.paths) {
    point(path.start);
    text += ' ';
    point(path.end);
    text += '\n';
  }
  appendInteger(text, static_cast<int64_t>(map.ponds.size()));
  text += '\n';
  for (const Pond& pond : map.ponds) {
    appendInteger(text, static_cast<int64_t>(pond.vertices.size()));
    text += '\n';
    for (const Coordinate& vertex : pond.vertices) {
      point(vertex);
      text += '\n';
    }
  }
  return text;
}

}  // namespace pondmap
