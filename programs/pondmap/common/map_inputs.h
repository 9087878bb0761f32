// The maps that pondmap is given, found and read with the library's one
// reader: file names as given, folders walked for their maps, names read
// from a file, and a map that cannot be read either ending the run or, with
// keep-going, reported and passed over.
#ifndef PONDMAP_MAP_INPUTS_H_
#define PONDMAP_MAP_INPUTS_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/report.h"
#include "lib/map_model.h"
#include "lib/parse.h"

namespace pondmap {

// A map, the file it came from as the command line gave it, and its index:
// its position among all the maps given, counted from 0, which stays its
// number when maps before it are passed over.
struct MapInput {
  std::string file;
  Map map;
  size_t index = 0;
  std::string error{};  // why the map could not be read; empty when it was
};

// What documents call `file` (JSON, CSV, GeoJSON, SARIF): "<stdin>" for
// "-", the name as given otherwise.
std::string nameOfInput(const std::string& file);

// How messages show `file`: "<stdin>" for "-", otherwise the name with
// whatever could act on a terminal escaped, as ponddist shows it.
std::string shownName(const std::string& file);

// The map files that `arguments` name, in order: a folder stands for the
// regular files named *.map below it, in byte order of their paths,
// symbolic links not followed; anything else (also "-") for itself. A
// folder below that cannot be listed, and a folder given that holds no
// map, stands for itself, in its place, so that reading it fails (as a map
// that cannot be read: with keep-going passed over) saying why. With `namesFile`, the names
// are read from that file ("-": standard input), separated by NUL bytes,
// instead of being the arguments. Throws PondmapFailure when the
// names file cannot be read, a name in it is empty, or "-" comes twice
// (standard input can be read only once).
std::vector<std::string> mapFilesOf(const std::vector<std::string>& arguments,
                                    const std::optional<std::string>& namesFile);

// Read the map `file` ("-": standard input). A failure throws
// FatalStopError with ponddist's message (for a folder, what keeps it from
// being listed).
Map readMapInput(const std::string& file, ReadNotes* notes = nullptr);

// Read a map from `bytes` in memory, as a file holding them reads; `name`
// stands for it in messages. Throws FatalStopError as readMapInput does.
Map readMapBytes(std::string_view bytes, std::string_view name, ReadNotes* notes = nullptr);

// Reads the maps one at a time, in order.
class MapInputs {
 public:
  // With `keepGoing`, a map that cannot be read is said to `report` as a
  // failure the run goes on past, and passed over; without, it ends the run
  // (PondmapFailure with that message). `report` must outlive the inputs.
  MapInputs(std::vector<std::string> files, bool keepGoing, Report& report);

  // Maps in memory (the browser build's): `bytes[i]` read as a file of the
  // name `names[i]` holding them reads.
  MapInputs(std::vector<std::string> names, std::vector<std::string_view> bytes, bool keepGoing,
            Report& report);

  // The next map given, read, or nothing after the last. A map that could
  // not be read comes with its `error` set and an empty map: with
  // keep-going already reported, without it for the caller to end the run
  // with (throw PondmapFailure(error)) once it has said what it must.
  std::optional<MapInput> next();

  bool keepsGoing() const { return keepGoing_; }

  size_t amountGiven() const { return files_.size(); }
  size_t amountSkipped() const { return skipped_; }

  // Every map that can be read, before anything is written; with
  // keep-going, those that cannot are reported and left out.
  std::vector<MapInput> readAll();

 private:
  std::vector<std::string> files_;
  std::vector<std::string_view> bytes_;  // each file's, where they are in memory
  bool keepGoing_;
  Report* report_;
  size_t nextIndex_ = 0;
  size_t skipped_ = 0;
};

}  // namespace pondmap

#endif  // PONDMAP_MAP_INPUTS_H_
