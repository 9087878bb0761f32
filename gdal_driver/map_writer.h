// A map file made through GDAL (ogr2ogr -f PondMap, QGIS's "Save Features
// As"): a layer of paths (2-point LineStrings) and one of ponds (Polygons or
// LineStrings), their coordinates placed back on the grid, written as fmt's
// canonical form when the dataset is closed: whole or not at all, and not at
// all once a feature was refused.
#ifndef PONDMAP_GDAL_DRIVER_MAP_WRITER_H_
#define PONDMAP_GDAL_DRIVER_MAP_WRITER_H_

#include <gdal_priv.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export/export_layers.h"
#include "gdal_driver/section_layer.h"

namespace pondmap::gdal_driver {

class MapWriter final : public GDALDataset {
 public:
  // GDAL's Create for a vector dataset: the file `name`, placed by the
  // creation options ORIGIN and CELL; nullptr with GDAL's error otherwise.
  static GDALDataset* create(const char* name, int xSize, int ySize, int bands, GDALDataType type,
                             char** options);

  // GDAL's Delete: refused. GDAL deletes a dataset before it creates one
  // of the same name (ogr2ogr over a map file there), which would lose the
  // map when the new one is then refused; the new file replaces it whole
  // instead, once written.
  static CPLErr keep(const char* name);

  MapWriter(std::string path, export_::Placement placement);
  ~MapWriter() override;
  MapWriter(const MapWriter&) = delete;
  MapWriter& operator=(const MapWriter&) = delete;

  int GetLayerCount() override { return static_cast<int>(layers_.size()); }
  OGRLayer* GetLayer(int index) override;
  int TestCapability(const char* capability) override;

 protected:
  OGRLayer* ICreateLayer(const char* name, OGRSpatialReference* crs, OGRwkbGeometryType type,
                         char** options) override;

 private:
  std::string path_;
  MapBeingMade made_;
  std::vector<std::unique_ptr<SectionLayer>> layers_;
};

}  // namespace pondmap::gdal_driver

#endif  // PONDMAP_GDAL_DRIVER_MAP_WRITER_H_
