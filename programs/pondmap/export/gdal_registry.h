// GDAL's drivers and coordinate reference systems as the module uses them.
#ifndef PONDMAP_GDAL_REGISTRY_H_
#define PONDMAP_GDAL_REGISTRY_H_

#include <ogr_spatialref.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pondmap::export_ {

// A coordinate reference system as GDAL shares it: counted references,
// taken by every layer, field and geometry that names it (and so by a
// feature that outlives its dataset), released here rather than deleted.
struct ReleaseCrs {
  void operator()(OGRSpatialReference* crs) const;
};
using SharedCrs = std::unique_ptr<OGRSpatialReference, ReleaseCrs>;

// GDAL's drivers, registered once, their messages kept for pondmap to say
// rather than printed.
void registerGdalDrivers();

// Why `crs` is not one export takes (GdalPlugin::whyNotACrs), or nothing.
std::optional<std::string> whyNotAGdalCrs(const std::string& crs);

// Read `crs` into `reference`, in the forms export takes: no form that
// opens a file (a path, +init=) or reaches the network (a URL). Why it
// cannot be read, or nothing.
std::optional<std::string> readCrs(const std::string& crs, OGRSpatialReference& reference);

// Whether `crs` is geographic (GdalPlugin::isGeographic).
bool isGeographicCrs(const std::string& crs);

// The coordinate reference system `crs` names, read as whyNotAGdalCrs
// allows; none where it does not.
SharedCrs crsNamed(const std::string& crs);

// What the layers say they are in: `crs`, or without one an engineering
// system of undefined Cartesian units (the grid's own), never a geographic
// one, so that no reader takes grid units for degrees.
// `localCrs` false: none without --crs, for a format that holds no such.
SharedCrs layerCrsOf(const std::optional<std::string>& crs, bool localCrs);

}  // namespace pondmap::export_

#endif  // PONDMAP_GDAL_REGISTRY_H_
