// The GDAL vector driver PondMap, loaded by GDAL from its plugin folder
// (GDAL_DRIVER_PATH, or the one Debian's GDAL looks in), which calls
// RegisterOGRPondMap for a plugin named ogr_PondMap.so. Every other symbol
// stays inside: the plugin carries its own copy of the library, which must
// not meet another (pondmap's own export module may run in the same
// process).
#include <gdal_priv.h>

#include "gdal_driver/map_dataset.h"
#include "gdal_driver/map_writer.h"
#include "lib/fatal.h"

namespace {

// The open options, as GDAL lists them (gdalinfo --format PondMap).
constexpr const char* kOpenOptions =
    "<OpenOptionList>"
    "<Option name='ORIGIN' type='string' description='Where the grid point (0, 0) lies on the ground, X,Y "
    "(as pondmap export --origin)'/>"
    "<Option name='CELL' type='float' description='The size of one grid unit on the ground (as pondmap "
    "export --cell)' default='1'/>"
    "<Option name='CRS' type='string' description='The coordinate reference system the placed grid is in: "
    "an authority code, WKT or a PROJ string (as pondmap export --crs); without one, undefined Cartesian "
    "units'/>"
    "<Option name='PAIRS' type='boolean' description='Also a layer pairs: every pair of a path and a pond "
    "vertex, a row each' default='NO'/>"
    "</OpenOptionList>";

// What a map file is made with (ogr2ogr -f PondMap -dsco, -lco).
constexpr const char* kCreationOptions =
    "<CreationOptionList>"
    "<Option name='ORIGIN' type='string' description='Where the grid point (0, 0) lies, X,Y: coordinates are "
    "placed back on the grid from there'/>"
    "<Option name='CELL' type='float' description='The size of one grid unit on the ground' default='1'/>"
    "</CreationOptionList>";
constexpr const char* kLayerCreationOptions =
    "<LayerCreationOptionList>"
    "<Option name='KIND' type='string-select' description='Which section of the map the layer is (else its "
    "name says: paths or ponds)'><Value>paths</Value><Value>ponds</Value></Option>"
    "</LayerCreationOptionList>";

}  // namespace

extern "C" __attribute__((visibility("default"))) void RegisterOGRPondMap() {
  if (!GDAL_CHECK_VERSION("PondMap") || GDALGetDriverByName("PondMap") != nullptr) return;
  auto* driver = new GDALDriver();
  driver->SetDescription("PondMap");
  driver->SetMetadataItem(GDAL_DCAP_VECTOR, "YES");
  driver->SetMetadataItem(GDAL_DMD_LONGNAME, "pondmap map files of paths and ponds");
  driver->SetMetadataItem(GDAL_DMD_EXTENSION, "map");
  driver->SetMetadataItem(GDAL_DMD_HELPTOPIC, "man 1 pondmap, THE GDAL DRIVER");
  driver->SetMetadataItem(GDAL_DMD_OPENOPTIONLIST, kOpenOptions);
  driver->SetMetadataItem(GDAL_DCAP_CREATE, "YES");
  driver->SetMetadataItem(GDAL_DMD_CREATIONOPTIONLIST, kCreationOptions);
  driver->SetMetadataItem(GDAL_DS_LAYER_CREATIONOPTIONLIST, kLayerCreationOptions);
  driver->pfnIdentify = pondmap::gdal_driver::identify;
  driver->pfnOpen = pondmap::gdal_driver::MapDataset::open;
  driver->pfnCreate = pondmap::gdal_driver::MapWriter::create;
  driver->pfnDelete = pondmap::gdal_driver::MapWriter::keep;
  GetGDALDriverManager()->RegisterDriver(driver);
}
