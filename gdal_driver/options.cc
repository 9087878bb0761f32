/*
 * Turns the driver's name=value option lists into a grid placement and a coordinate reference
 * system, leaving the parsing to helpers in export_. A value that cannot be used is thrown as
 * PondmapFailure with the option's own text in the message, so a caller that GDAL calls directly
 * has to catch it, as MapWriter::create does.
 */
#include "gdal_driver/options.h"

#include <optional>
#include <utility>

#include "common/failure.h"
#include "export/gdal_registry.h"
#include "export/placement_text.h"

namespace pondmap::gdal_driver {

export_::Placement placementOf(CSLConstList options) {
  export_::Placement placement;
  if (const char* origin = CSLFetchNameValue(options, "ORIGIN")) {
    const std::optional<std::pair<double, double>> read = export_::coordinatePairOf(origin);
    if (!read)
      throw PondmapFailure(std::string("ORIGIN=") + origin +
                           " is not two numbers X,Y such as 500000,4649776");
    placement.originX = read->first;
    placement.originY = read->second;
  }
  if (const char* cell = CSLFetchNameValue(options, "CELL")) {
    const std::optional<double> size = export_::cellSizeOf(cell);
    if (!size)
      throw PondmapFailure(std::string("CELL=") + cell + " is not a size (a number above 0, such as 2.5)");
    placement.cell = *size;
  }
  // Judged once both options are in, since origin and cell are tested together.
  if (const std::optional<std::string> why = export_::unplaceable(placement))
    throw PondmapFailure("ORIGIN and CELL place " + *why);
  return placement;
}

export_::SharedCrs crsOf(CSLConstList options) {
  const char* named = CSLFetchNameValue(options, "CRS");
  if (named == nullptr) return export_::layerCrsOf(std::nullopt, true);
  export_::SharedCrs crs(new OGRSpatialReference());
  if (const std::optional<std::string> why = export_::readCrs(named, *crs))
    throw PondmapFailure(std::string("CRS=") + named + ": " + *why);
  // Keeps x before y, as ORIGIN gives them, even where the CRS's authority puts latitude first.
  crs->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  return crs;
}

}  // namespace pondmap::gdal_driver
