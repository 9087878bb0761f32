// A dataset of the PondMap driver: a map file, or a folder of them, read
// with the one reader, as its layers.
#ifndef PONDMAP_GDAL_DRIVER_MAP_DATASET_H_
#define PONDMAP_GDAL_DRIVER_MAP_DATASET_H_

#include <gdal_priv.h>

#include <memory>
#include <vector>

#include "gdal_driver/feature_layer.h"

namespace pondmap::gdal_driver {

class MapDataset final : public GDALDataset {
 public:
  // The dataset GDAL asked to open, or nullptr with GDAL's error (CPLError)
  // saying why: the file, line and message pondmap gives for a map that
  // cannot be read, or the open option at fault.
  static GDALDataset* open(GDALOpenInfo* info);

  int GetLayerCount() override { return static_cast<int>(layers_.size()); }
  OGRLayer* GetLayer(int index) override;
  OGRErr DeleteLayer(int index) override;

 protected:
  OGRLayer* ICreateLayer(const char* name, OGRSpatialReference* crs, OGRwkbGeometryType type,
                         char** options) override;

 private:
  OpenedMaps maps_;
  std::vector<std::unique_ptr<OGRLayer>> layers_;
};

// Whether the file or folder GDAL asks about is one the driver opens
// (map_sources.h says which).
int identify(GDALOpenInfo* info);

}  // namespace pondmap::gdal_driver

#endif  // PONDMAP_GDAL_DRIVER_MAP_DATASET_H_
