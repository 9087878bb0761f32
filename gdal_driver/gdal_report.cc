/*
 * Hands each message to GDAL as an argument of "%s", so a percent sign in it stays literal.
 */
#include "gdal_driver/gdal_report.h"

#include <cpl_error.h>

#include <string>

namespace pondmap::gdal_driver {

void GdalReport::say(SaidKind kind, std::string_view text) {
  // The view need not end in a null byte, which "%s" relies on.
  const std::string line(text);
  if (kind == SaidKind::kNote) {
    CPLDebug("PondMap", "%s", line.c_str());
  } else {
    CPLError(CE_Warning, CPLE_AppDefined, "%s", line.c_str());
  }
}

}  // namespace pondmap::gdal_driver
