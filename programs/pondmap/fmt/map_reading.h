// A map file read as fmt needs it: the map and its notes by the library's
// one reader, and beside them, without holding the whole file, what fmt
// compares and counts: the file's first bytes (as many as any canonical
// text can have, and one more) and the lines after the map, counted as far
// as 1 MiB past it, as check looks.
#ifndef PONDMAP_MAP_READING_H_
#define PONDMAP_MAP_READING_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "lib/map_model.h"
#include "lib/read_notes.h"

namespace pondmap::fmt {

struct MapReading {
  Map map;
  ReadNotes notes;
  std::string head;       // the file's first bytes, at most kMostCanonicalBytes + 1 of them
  bool wholeFile = true;  // every byte of the file was read
  // The lines after the last one the reader took, as far as they were
  // counted (wholeFile says whether that is all of them).
  size_t linesAfter = 0;

  // Whether the file holds exactly `text`.
  bool holdsExactly(const std::string& text) const { return wholeFile && head == text; }
};

// The longest canonical text a map can have: counts of three digits,
// coordinates of four characters ("-128"), the most paths, ponds and
// vertices.
inline constexpr size_t kMostCanonicalBytes = 4 + 127 * 20 + 4 + 127 * (4 + 127 * 10);

// Read `file` ("-": standard input). Throws PondmapFailure where it cannot:
// fmt's own failures (to open or read it, with the errno) or the reader's
// stop, with its place.
MapReading readForFormatting(const std::string& file);

}  // namespace pondmap::fmt

#endif  // PONDMAP_MAP_READING_H_
