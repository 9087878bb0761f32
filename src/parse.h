// The map file reader.
//
// A map file is a text of lines: the path count, one line per path with four
// space-separated integers (start x, start y, end x, end y), the pond count,
// and per pond its vertex count followed by one line per vertex with two
// integers (x, y). Counts fill the whole line; extra fields on path and
// vertex lines are ignored, and nothing after the last announced vertex is
// read. Every failure is a fatal stop (fatal.h) naming the file and line.
#ifndef PONDDIST_PARSE_H_
#define PONDDIST_PARSE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "scanner.h"
#include "structs.h"

// Read the map file at `path`, given exactly as on the command line.
// Does not return on failure.
Map parseMap(const std::string& path);

// Read a whole map from `scanner`: both counts and both sections.
Map parseMapLines(Scanner& scanner);

// Read up to `amount` path lines; `amount` is a count as the reader accepts
// it, 0..127. Always returns `amount` paths; those the input ran out before
// stay zero paths.
std::vector<Path> parsePaths(Scanner& scanner, int64_t amount);

// Read up to `amount` pond blocks (0..127, like any count). Always returns `amount` ponds; each pond
// has as many vertices as its count says, (0, 0) for those the input ran out
// before, and ponds the input ran out before have none.
std::vector<Pond> parsePonds(Scanner& scanner, int64_t amount);

#endif  // PONDDIST_PARSE_H_
