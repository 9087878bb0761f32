// A layer of the PondMap driver: one of export's layers of features
// (paths, ponds, pond_outlines, vertices, closest) of every map opened, with
// export's fields and geometry, placed on the ground as asked.
#ifndef PONDMAP_GDAL_DRIVER_FEATURE_LAYER_H_
#define PONDMAP_GDAL_DRIVER_FEATURE_LAYER_H_

#include <ogrsf_frmts.h>

#include <memory>
#include <vector>

#include "common/map_inputs.h"
#include "export/export_layers.h"
#include "gdal_driver/read_only_layer.h"

namespace pondmap::gdal_driver {

// The maps opened, where they are placed and in which system: what every
// layer of a dataset shares.
struct OpenedMaps {
  std::vector<MapInput> inputs;
  export_::Placement placement;
  std::unique_ptr<OGRSpatialReference> crs;
};

// The features of every map, by layer (export's layers of features, in
// the order of export_::Layer), made once for all layers: a vertex's
// distance is measured over every path.
std::vector<std::vector<export_::Feature>> featuresByLayer(const OpenedMaps& maps);

// A layer's definition: its name, fields and geometry type in `crs`.
OGRFeatureDefn* definitionOf(export_::Layer layer, OGRSpatialReference* crs);

class FeatureLayer final : public ReadOnlyLayer {
 public:
  // `features` those of the layer, in export's order.
  FeatureLayer(export_::Layer layer, const OpenedMaps& maps, std::vector<export_::Feature> features);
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

  export_::Layer layer_;
  const OpenedMaps& maps_;
  std::vector<export_::Feature> features_;
  OGRFeatureDefn* definition_;
  std::vector<int> fields_;
  size_t next_ = 0;
};

}  // namespace pondmap::gdal_driver

#endif  // PONDMAP_GDAL_DRIVER_FEATURE_LAYER_H_
