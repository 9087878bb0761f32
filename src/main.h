// The driver: read every map named on the command line, then report.
#ifndef PONDDIST_MAIN_H_
#define PONDDIST_MAIN_H_

#include <vector>

#include "structs.h"

// Write the listing of `maps` to standard output, one write per map:
// "INDEX:\n\tPaths: [...]\n\tPonds: [...]\n", the index counting from 0.
void printMaps(const std::vector<Map>& maps);

#endif  // PONDDIST_MAIN_H_
