// Reading the maps that pondmap is given, with the library's one reader.
#ifndef PONDMAP_MAP_INPUTS_H_
#define PONDMAP_MAP_INPUTS_H_

#include <string>
#include <vector>

#include "map_model.h"
#include "parse.h"

// A map and the file it came from, as the command line gave it.
struct MapInput {
  std::string file;
  Map map;
};

// How messages show `file`: "<stdin>" for "-", otherwise the name with
// whatever could act on a terminal escaped, as ponddist shows it.
std::string shownName(const std::string& file);

// Read the map `file` ("-": standard input). A failure throws
// FatalStopError with ponddist's message; throwOnFatalStop() must be in force.
Map readMapInput(const std::string& file, ReadNotes* notes = nullptr);

// Read every map, in order, before anything is written. A failure ends
// pondmap with "pondmap: MESSAGE" and exit status 2, standard output empty.
std::vector<MapInput> readAllMapInputs(const std::vector<std::string>& files);

#endif  // PONDMAP_MAP_INPUTS_H_
