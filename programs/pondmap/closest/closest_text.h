// pondmap closest's aligned text, for people.
#ifndef PONDMAP_CLOSEST_TEXT_H_
#define PONDMAP_CLOSEST_TEXT_H_

#include <string>

#include "closest/closest_result.h"

namespace pondmap::closest {

// The block of one map: "map INDEX  FILE" and its rows.
void appendMapText(std::string& out, const MapResult& result);

// The last line: "smallest    TEXT  (map INDEX)".
void appendSmallestText(std::string& out, const OverallSmallest& overall);

}  // namespace pondmap::closest

#endif  // PONDMAP_CLOSEST_TEXT_H_
