// A layer of a map file being made through GDAL: its paths or its ponds.
// Each feature's geometry is placed back on the grid and taken into the map;
// its fields are accepted and left out (a map file has none), but for the
// pond number export gives each pond, which keeps their order.
#ifndef PONDMAP_GDAL_DRIVER_SECTION_LAYER_H_
#define PONDMAP_GDAL_DRIVER_SECTION_LAYER_H_

#include <ogrsf_frmts.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "export/export_layers.h"
#include "lib/map_model.h"

namespace pondmap::gdal_driver {

// What a layer holds. A map's ponds can come in two layers, as export
// writes them: those that are simple rings as Polygons, the others'
// outlines as LineStrings. The layers export measures are not part of a
// map, and are left out.
enum class Section { kPaths, kPonds, kPondOutlines, kMeasured };

// The map a dataset's layers make together, and whether any of it was
// refused (then none of it is written).
struct MapBeingMade {
  export_::Placement placement;
  Map map;
  std::optional<long long> mapNumber;  // the map field's value of the features taken, where they had one
  std::vector<std::optional<long long>> pondNumbers;  // each pond's pond field, where it had one
  bool refused = false;
  bool failed = false;      // writing it failed, and was said
  bool rolledBack = false;  // a transaction was undone: the run failed, and its caller said so

  // Refuse: said as GDAL's error, and the file is not written.
  OGRErr refuse(const std::string& why);

  // The map, its ponds in the order of their pond fields where every pond
  // has one (as export numbered them, whichever layer they came in), else
  // in the order they came.
  Map inOrder() const;
};

// The section a layer to be made holds: KIND=paths|ponds, else its name
// (export's layer names), else ponds for a layer of polygons; nothing where
// none says.
std::optional<Section> sectionOf(const std::string& name, OGRwkbGeometryType type, CSLConstList options);

class SectionLayer final : public OGRLayer {
 public:
  // Of `dataset`, whose transactions and cache are the layers' (a map file
  // is written whole, whichever layer asks); `takeRoom` is called after
  // each feature taken, and what it returns is the feature's.
  SectionLayer(GDALDataset& dataset, std::function<OGRErr()> takeRoom, MapBeingMade& made,
               const std::string& name, Section section, OGRwkbGeometryType type);
  ~SectionLayer() override;
  SectionLayer(const SectionLayer&) = delete;
  SectionLayer& operator=(const SectionLayer&) = delete;

  Section section() const { return section_; }
  bool holdsPonds() const { return section_ == Section::kPonds || section_ == Section::kPondOutlines; }

  void ResetReading() override {}
  OGRFeature* GetNextFeature() override { return nullptr; }
  OGRFeatureDefn* GetLayerDefn() override { return definition_; }
  int TestCapability(const char* capability) override;
  OGRErr CreateField(OGRFieldDefn* field, int approximateOk) override;

  // The dataset's: a map file is written whole, whichever layer asks.
  OGRErr SyncToDisk() override;
  OGRErr StartTransaction() override;
  OGRErr CommitTransaction() override;
  OGRErr RollbackTransaction() override;

 protected:
  OGRErr ICreateFeature(OGRFeature* feature) override;

 private:
  // The grid points of a feature's geometry, or the reason there are none.
  std::vector<Coordinate> pointsOf(const OGRGeometry& geometry, std::string& why) const;
  // Whether the feature is of the map the others were (by its map field).
  bool ofOneMap(const OGRFeature& feature, std::string& why);

  GDALDataset& dataset_;
  std::function<OGRErr()> takeRoom_;
  MapBeingMade& made_;
  Section section_;
  OGRFeatureDefn* definition_;
  GIntBig received_ = 0;        // the features given so far
  bool toldOfHeights_ = false;  // that Z and M values are left out, said once
};

}  // namespace pondmap::gdal_driver

#endif  // PONDMAP_GDAL_DRIVER_SECTION_LAYER_H_
