// The map file reader.
//
// A map file is a text of lines: the path count, one line per path with four
// space-separated integers (start x, start y, end x, end y), the pond count,
// and per pond its vertex count followed by one line per vertex with two
// integers (x, y). Counts fill the whole line; extra fields on path and
// vertex lines are ignored, and nothing after the last announced vertex is
// read. Every failure is a fatal stop (fatal.h); its message names the file,
// and also the line wherever a line is at fault (a failed open or read has
// none to name).
//
// The reading is lenient by design, and stored maps rely on it. A caller
// that wants to know where it changed or dropped what the file appears to
// say passes ReadNotes (read_notes.h); without, nothing is noted.
#ifndef PONDDIST_PARSE_H_
#define PONDDIST_PARSE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/map_model.h"
#include "lib/read_notes.h"
#include "lib/scanner.h"

// Read the map file at `path`, given exactly as on the command line.
// Does not return on failure.
Map parseMap(const std::string& path, ReadNotes* notes = nullptr);

// Read a map from the open descriptor `fd` (standard input, say), which stays
// open; `name` stands for it in messages. `read` reads the descriptor.
Map parseMapFromDescriptor(int fd, std::string_view name, ReadNotes* notes = nullptr,
                           Scanner::ReadFunction read = &::read);

// Read a whole map from `scanner`: both counts and both sections. With
// `notes`, also looks past the last announced vertex for text that is never
// read, as far as the first such line.
Map parseMapLines(Scanner& scanner, ReadNotes* notes = nullptr);

#endif  // PONDDIST_PARSE_H_
