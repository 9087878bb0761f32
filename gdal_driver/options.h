// The driver's options as GDAL passes them (-oo, -dsco): where the grid lies
// on the ground, and in which system, read and refused as export reads its
// --origin, --cell and --crs.
#ifndef PONDMAP_GDAL_DRIVER_OPTIONS_H_
#define PONDMAP_GDAL_DRIVER_OPTIONS_H_

#include <cpl_string.h>
#include <ogr_spatialref.h>

#include <memory>
#include <string>

#include "export/export_layers.h"
#include "export/gdal_registry.h"

namespace pondmap::gdal_driver {

// Where ORIGIN=X,Y and CELL=SIZE put the grid; PondmapFailure where they
// cannot.
export_::Placement placementOf(CSLConstList options);

// What the layers say they are in: CRS=..., or the grid's own undefined
// Cartesian system, never a geographic one; PondmapFailure for a CRS GDAL cannot
// read in the forms export takes.
export_::SharedCrs crsOf(CSLConstList options);

}  // namespace pondmap::gdal_driver

#endif  // PONDMAP_GDAL_DRIVER_OPTIONS_H_
