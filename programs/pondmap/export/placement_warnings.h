// What export warns of where it places the grid on the ground in a way a
// reader would take amiss, said alike by every front end that places it:
// the command line's export, the PondMap driver's open options and the
// Python module's GeoDataFrame. Each names the three settings as its user
// gives them (`--origin`, `ORIGIN=`, `origin=`); the rest of the words are
// one text.
#ifndef PONDMAP_EXPORT_PLACEMENT_WARNINGS_H_
#define PONDMAP_EXPORT_PLACEMENT_WARNINGS_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/map_inputs.h"
#include "common/report.h"
#include "export/export_layers.h"

namespace pondmap::export_ {

// How a front end names the placement's settings.
struct PlacementWords {
  std::string_view origin;  // "--origin"
  std::string_view cell;    // "--cell"
  std::string_view crs;     // "--crs"
  // Between the CRS's name and its value, and whether the value is quoted:
  // "--crs 'EPSG:4326'", "CRS=EPSG:4326".
  std::string_view crsJoin;
  bool crsQuoted;
};

inline constexpr PlacementWords kCommandLineWords{"--origin", "--cell", "--crs", " ", true};

// The grid and the system it is placed in, as a front end was given them.
struct PlacedGrid {
  Placement placement;
  std::optional<std::string> crs;  // as given; none for none
  bool crsInDegrees = false;       // the CRS given is geographic
};

// Say to `report`, as warnings, where `grid` places the points of
// `inputs` in a way a reader would take amiss: moved without a system to
// say in which, neighbouring grid points on one point, or past longitude
// 180 or latitude 90 in a system in degrees.
void warnOfPlacement(const std::vector<MapInput>& inputs, const PlacedGrid& grid, const PlacementWords& words,
                     Report& report);

}  // namespace pondmap::export_

#endif  // PONDMAP_EXPORT_PLACEMENT_WARNINGS_H_
