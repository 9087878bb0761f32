// The report on standard output: the listing of the maps read and the
// result line. The trace lines between them come from minpath.h.
#ifndef PONDDIST_REPORT_H_
#define PONDDIST_REPORT_H_

#include <vector>

#include "structs.h"

// Write the listing of `maps`, one write per map:
// "INDEX:\n\tPaths: [...]\n\tPonds: [...]\n", the index counting from 0.
void printMaps(const std::vector<Map>& maps);

// Write "The max distance is: " and `minDist`, with no line feed after it.
// (The label is historical: the value is the smallest distance.)
void printResult(double minDist);

#endif  // PONDDIST_REPORT_H_
