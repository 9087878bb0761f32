/*
 * Adds one warning to the report for each of three conditions that holds, naming the settings in
 * the caller's words; the first needs no CRS and the last needs one, so at most two come together.
 */
#include "export/placement_warnings.h"

#include "lib/quote.h"

namespace pondmap::export_ {

namespace {

std::string crsNamed(const std::string& crs, const PlacementWords& words) {
  std::string named(words.crs);
  named.append(words.crsJoin).append(words.crsQuoted ? escaped(crs) : crs);
  return named;
}

}  // namespace

void warnOfPlacement(const std::vector<MapInput>& inputs, const PlacedGrid& grid, const PlacementWords& words,
                     Report& report) {
  const std::string origin(words.origin), cell(words.cell);
  // A cell size alone does not count as moved: origin 0,0 with cell 10 and no CRS gives no warning
  // here.
  const bool moved = grid.placement.originX != 0 || grid.placement.originY != 0;
  if (moved && !grid.crs) {
    report.warning(origin + " without " + std::string(words.crs) +
                   ": the layers say their coordinates are in undefined Cartesian units");
  }
  if (const std::optional<std::string> axes = mergedAxes(grid.placement)) {
    report.warning(origin + " and " + cell + " place neighbouring grid points on one point (in " + *axes +
                   "): the doubles that far out lie further apart than a cell");
  }
  // The points are searched only for a CRS in degrees, since && stops at the first false.
  if (grid.crs && grid.crsInDegrees && firstPastLonLat(inputs, grid.placement)) {
    report.warning(crsNamed(*grid.crs, words) +
                   " is in degrees, and points of the maps lie past longitude 180 or latitude 90; place them "
                   "with " +
                   origin + " and " + cell + ", or give a projected CRS");
  }
}

}  // namespace pondmap::export_
