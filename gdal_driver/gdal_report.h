// The driver's report: what pondmap's work says besides its result, as
// GDAL's messages, which ogr2ogr prints and QGIS keeps in its message log.
#ifndef PONDMAP_GDAL_DRIVER_GDAL_REPORT_H_
#define PONDMAP_GDAL_DRIVER_GDAL_REPORT_H_

#include <string_view>

#include "common/report.h"

namespace pondmap::gdal_driver {

// A warning, or a failure the work went on past, as GDAL's warning
// (CE_Warning); a note as GDAL's debug message of PondMap, which
// CPL_DEBUG=ON shows.
class GdalReport final : public Report {
 public:
  void say(SaidKind kind, std::string_view text) override;
};

}  // namespace pondmap::gdal_driver

#endif  // PONDMAP_GDAL_DRIVER_GDAL_REPORT_H_
