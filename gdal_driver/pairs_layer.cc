/*
 * Serves the pairs of all opened maps as one run of rows, numbered from 1 across the maps. The
 * constructor works out where each map's rows begin; reading in order moves map_ and at_ along,
 * while GetFeature computes its pair from the FID and leaves them alone. The layer refers to the
 * opened maps without copying them, so they must outlive it.
 */
#include "gdal_driver/pairs_layer.h"

#include <algorithm>
#include <iterator>

#include "export/gdal_features.h"
#include "lib/quote.h"

namespace pondmap::gdal_driver {

PairsLayer::PairsLayer(const OpenedMaps& maps)
    : maps_(maps), definition_(definitionOf(export_::Layer::kPairs, nullptr)) {
  SetDescription(definition_->GetName());
  for (int i = 0; i < definition_->GetFieldCount(); ++i) fields_.push_back(i);
  // Maps of 2 paths by 3 vertices and 1 path by 4 give firstRows_ 0, 6, 10: the last entry is the
  // total, and settle reads it as the end of the last map.
  GIntBig rows = 0;
  for (const MapInput& input : maps.inputs) {
    files_.push_back(validUtf8(nameOfInput(input.file)));
    firstRows_.push_back(rows);
    vertices_.push_back(amountVertices(input.map));
    rows += static_cast<GIntBig>(input.map.paths.size() * vertices_.back());
  }
  firstRows_.push_back(rows);
  ResetReading();
}

PairsLayer::~PairsLayer() { definition_->Release(); }

void PairsLayer::ResetReading() {
  map_ = 0;
  settle();
}

// Maps without pairs are passed over, since GetNextFeature reads at_ without asking whether it has
// a pair.
void PairsLayer::settle() {
  for (; map_ < maps_.inputs.size(); ++map_) {
    if (firstRows_[map_ + 1] > firstRows_[map_]) {
      at_ = MapPairs(maps_.inputs[map_].map).begin();
      return;
    }
  }
}

OGRFeature* PairsLayer::rowOf(size_t map, const MapPair& pair, GIntBig fid) const {
  auto* feature = new OGRFeature(definition_);
  export_::setPairFields(*feature, columns_, fields_, files_[map], maps_.inputs[map], pair);
  feature->SetFID(fid);
  return feature;
}

OGRFeature* PairsLayer::GetNextFeature() {
  while (map_ < maps_.inputs.size()) {
    // In a first map with 3 vertices, path 1 and vertex position 2 give 0 + 1 * 3 + 2 + 1 = FID 6.
    const auto fid =
        firstRows_[map_] + static_cast<GIntBig>(at_->index.path * vertices_[map_] + at_->vertexPosition) + 1;
    OGRFeature* feature = rowOf(map_, *at_, fid);
    if (++at_ == std::default_sentinel) {
      ++map_;
      settle();
    }
    if (m_poAttrQuery == nullptr || m_poAttrQuery->Evaluate(feature) != 0) return feature;
    delete feature;
  }
  return nullptr;
}

OGRFeature* PairsLayer::GetFeature(GIntBig fid) {
  if (fid < 1 || fid > firstRows_.back()) return nullptr;
  // The last map whose first row is before it.
  const auto after = std::upper_bound(firstRows_.begin(), firstRows_.end(), fid - 1);
  // With firstRows_ 0, 6, 6, 10, FID 7 is row 6: upper_bound stops at the 10, and one back is map
  // 2. The empty map 1 is skipped, so `vertices` below cannot be 0.
  const auto map = static_cast<size_t>(std::distance(firstRows_.begin(), after) - 1);
  const Map& found = maps_.inputs[map].map;
  const auto row = static_cast<size_t>(fid - 1 - firstRows_[map]);
  const size_t vertices = vertices_[map];
  const MapPairs::Iterator pair(found.paths, found.ponds, row / vertices, row % vertices);
  return rowOf(map, *pair, fid);
}

GIntBig PairsLayer::GetFeatureCount(int force) {
  if (m_poAttrQuery == nullptr) return firstRows_.back();
  return OGRLayer::GetFeatureCount(force);
}

int PairsLayer::TestCapability(const char* capability) {
  const std::string asked = capability;
  if (asked == OLCFastFeatureCount) return static_cast<int>(m_poAttrQuery == nullptr);
  return static_cast<int>(asked == OLCRandomRead || asked == OLCStringsAsUTF8);
}

}  // namespace pondmap::gdal_driver
