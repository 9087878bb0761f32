// What each line of a map file is to the reader: a count, a path, a vertex,
// walking the counts the file holds as the reader does. For notes placed at
// the count a line belongs to, and for an editor's hovers and outline.
#ifndef PONDMAP_MAP_LINES_H_
#define PONDMAP_MAP_LINES_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lib/read_notes.h"

namespace pondmap::check {

struct LineRole {
  enum class Kind { kPathCount, kPath, kPondCount, kVertexCount, kVertex, kNone } kind = Kind::kNone;
  int64_t countLine = 0;  // for a path or vertex: its count's line; for a count line: the previous count's
  int64_t count = 0;      // what that count says
  size_t index = 0;       // the path's index, or the vertex's in its pond
  size_t pond = 0;        // the pond of a vertex count or vertex
};

// The role of line `line` (from 1) of the file whose lines `notes` took.
LineRole roleOf(const ReadNotes& notes, int64_t line);

// The role of every line `notes` took, by line number from 1 (index 0
// stands for no line), in one walk.
std::vector<LineRole> rolesOf(const ReadNotes& notes);

}  // namespace pondmap::check

#endif  // PONDMAP_MAP_LINES_H_
