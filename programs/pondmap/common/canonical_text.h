// A map in its canonical form: exactly what ponddist reads, said plainly:
// the counts as read, single spaces, LF line ends, every coordinate as the
// integer it reads as, and nothing more. ponddist gives the same output for
// it as for the map, and reading and writing it again changes nothing.
// fmt writes it, and an editor's formatting is it.
#ifndef PONDMAP_CANONICAL_TEXT_H_
#define PONDMAP_CANONICAL_TEXT_H_

#include <string>

#include "lib/map_model.h"

namespace pondmap {

std::string canonicalText(const Map& map);

}  // namespace pondmap

#endif  // PONDMAP_CANONICAL_TEXT_H_
