// The pairs layer of the PondMap driver (open option PAIRS=YES): every pair
// of every map opened, a row without geometry, as pairs --columns all has
// it. Made row by row as GDAL reads them, since the largest map alone has
// two million.
#ifndef PONDMAP_GDAL_DRIVER_PAIRS_LAYER_H_
#define PONDMAP_GDAL_DRIVER_PAIRS_LAYER_H_

#include <ogrsf_frmts.h>

#include <string>
#include <vector>

#include "common/pair_columns.h"
#include "gdal_driver/feature_layer.h"
#include "gdal_driver/read_only_layer.h"
#include "lib/pair_order.h"

namespace pondmap::gdal_driver {

class PairsLayer final : public ReadOnlyLayer {
 public:
  explicit PairsLayer(const OpenedMaps& maps);
  ~PairsLayer() override;
  PairsLayer(const PairsLayer&) = delete;
  PairsLayer& operator=(const PairsLayer&) = delete;

  void ResetReading() override;
  OGRFeature* GetNextFeature() override;
  OGRFeature* GetFeature(GIntBig fid) override;
  GIntBig GetFeatureCount(int force) override;
  OGRFeatureDefn* GetLayerDefn() override { return definition_; }
  int TestCapability(const char* capability) override;

 private:
  // The row of `pair` of the map `map`, its FID `fid`.
  OGRFeature* rowOf(size_t map, const MapPair& pair, GIntBig fid) const;
  // Move on to the next map with a pair, from map_ on.
  void settle();

  const OpenedMaps& maps_;
  OGRFeatureDefn* definition_;
  std::vector<Column> columns_ = allColumns();
  std::vector<int> fields_;
  std::vector<std::string> files_;  // each map's file as the file column has it
  std::vector<GIntBig> firstRows_;  // each map's first row among all, and after them all their number
  std::vector<size_t> vertices_;    // each map's number of vertices: its rows a path
  size_t map_ = 0;
  MapPairs::Iterator at_;
};

}  // namespace pondmap::gdal_driver

#endif  // PONDMAP_GDAL_DRIVER_PAIRS_LAYER_H_
