// A layer of the PondMap driver: one of export's layers of features
// (paths, ponds, pond_outlines, vertices, closest) of every map opened, with
// export's fields and geometry, placed on the ground as asked.
#ifndef PONDMAP_GDAL_DRIVER_FEATURE_LAYER_H_
#define PONDMAP_GDAL_DRIVER_FEATURE_LAYER_H_

#include <ogrsf_frmts.h>

#include <memory>
#include <optional>
#include <vector>

#include "common/map_inputs.h"
#include "export/export_layers.h"
#include "export/gdal_registry.h"
#include "gdal_driver/read_only_layer.h"

namespace pondmap::gdal_driver {

// The maps opened, where they are placed and in which system: what every
// layer of a dataset shares.
struct OpenedMaps {
  std::vector<MapInput> inputs;
  export_::Placement placement;
  export_::SharedCrs crs;
  // Every feature layer's, by export_::Layer: made when the first of them
  // is read, once for all (a vertex's distance is measured over every
  // path), never for a dataset whose layers are only listed.
  mutable std::optional<std::vector<std::vector<export_::Feature>>> features{};
};

// The features of `layer` of every map, in export's order.
const std::vector<export_::Feature>& featuresOf(const OpenedMaps& maps, export_::Layer layer);

// A layer's definition: its name, fields and geometry type in `crs`.
OGRFeatureDefn* definitionOf(export_::Layer layer, OGRSpatialReference* crs);

class FeatureLayer final : public ReadOnlyLayer {
 public:
  FeatureLayer(export_::Layer layer, const OpenedMaps& maps);
  ~FeatureLayer() override;
  FeatureLayer(const FeatureLayer&) = delete;
  FeatureLayer& operator=(const FeatureLayer&) = delete;

  void ResetReading() override { next_ = 0; }
  OGRFeature* GetNextFeature() override;
  OGRFeature* GetFeature(GIntBig fid) override;
  GIntBig GetFeatureCount(int force) override;
  using OGRLayer::GetExtent;
  OGRErr GetExtent(OGREnvelope* extent, int force) override;
  OGRFeatureDefn* GetLayerDefn() override { return definition_; }
  int TestCapability(const char* capability) override;

 private:
  // The feature at `index` among the layer's, its FID index + 1 (as a
  // GeoPackage numbers its rows).
  OGRFeature* featureAt(size_t index) const;

  const std::vector<export_::Feature>& features() const { return featuresOf(maps_, layer_); }

  export_::Layer layer_;
  const OpenedMaps& maps_;
  OGRFeatureDefn* definition_;
  std::vector<int> fields_;
  size_t next_ = 0;
};

}  // namespace pondmap::gdal_driver

#endif  // PONDMAP_GDAL_DRIVER_FEATURE_LAYER_H_
