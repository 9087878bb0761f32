/*
 * Turns export's features into OGR layers. The features of every opened map are made together on
 * the first read and kept in the shared OpenedMaps, so the layers must not outlive it. Each layer
 * walks its own list with its own cursor, and every read builds a new OGRFeature that the caller
 * owns.
 */
#include "gdal_driver/feature_layer.h"

#include <string>

#include "export/gdal_features.h"

namespace pondmap::gdal_driver {

using export_::Feature;
using export_::Layer;

// Takes one reference for the caller, who must give it back with Release, as the layer's
// destructor does.
OGRFeatureDefn* definitionOf(Layer layer, OGRSpatialReference* crs) {
  auto* definition = new OGRFeatureDefn(std::string(export_::nameOf(layer)).c_str());
  definition->Reference();
  definition->SetGeomType(export_::geometryOf(layer));
  if (definition->GetGeomFieldCount() > 0) definition->GetGeomFieldDefn(0)->SetSpatialRef(crs);
  for (const export_::OgrField& field : export_::fieldsOfLayer(layer)) {
    OGRFieldDefn made(field.name, field.type);
    definition->AddFieldDefn(&made);
  }
  return definition;
}

const std::vector<Feature>& featuresOf(const OpenedMaps& maps, Layer layer) {
  if (!maps.features) {
    // One slot for each Layer value below kPairs, so only those values may be asked for here.
    std::vector<std::vector<Feature>> layers(static_cast<size_t>(Layer::kPairs));
    for (const MapInput& input : maps.inputs) {
      for (Feature& feature : export_::featuresOf(input, true))
        layers[static_cast<size_t>(export_::layerOf(feature))].push_back(std::move(feature));
    }
    // Stored only once complete: if making a feature throws, the next call starts afresh.
    maps.features = std::move(layers);
  }
  return (*maps.features)[static_cast<size_t>(layer)];
}

FeatureLayer::FeatureLayer(Layer layer, const OpenedMaps& maps)
    : layer_(layer), maps_(maps), definition_(definitionOf(layer, maps.crs.get())) {
  SetDescription(definition_->GetName());
  for (int i = 0; i < definition_->GetFieldCount(); ++i) fields_.push_back(i);
}

FeatureLayer::~FeatureLayer() { definition_->Release(); }

OGRFeature* FeatureLayer::featureAt(size_t index) const {
  auto* feature = new OGRFeature(definition_);
  const Feature& found = features()[index];
  export_::setFields(*feature, found, layer_, fields_);
  // A closest pair at distance 0 without a line, as export writes it into
  // a GeoPackage.
  feature->SetGeometryDirectly(
      export_::geometryOf(found, layer_, maps_.placement, export_::NullGeometry::kKept).release());
  feature->SetFID(static_cast<GIntBig>(index) + 1);
  return feature;
}

OGRFeature* FeatureLayer::GetNextFeature() {
  // The cursor moves on before the filters are tried, so a rejected feature is not met again.
  while (next_ < features().size()) {
    OGRFeature* feature = featureAt(next_++);
    if ((m_poFilterGeom == nullptr || FilterGeometry(feature->GetGeometryRef()) != 0) &&
        (m_poAttrQuery == nullptr || m_poAttrQuery->Evaluate(feature) != 0)) {
      return feature;
    }
    delete feature;
  }
  return nullptr;
}

OGRFeature* FeatureLayer::GetFeature(GIntBig fid) {
  // Testing for below 1 first keeps a negative FID from wrapping in the cast. With three features,
  // FIDs 1 to 3 read indexes 0 to 2.
  if (fid < 1 || static_cast<size_t>(fid) > features().size()) return nullptr;
  return featureAt(static_cast<size_t>(fid) - 1);
}

GIntBig FeatureLayer::GetFeatureCount(int force) {
  if (m_poFilterGeom == nullptr && m_poAttrQuery == nullptr) return static_cast<GIntBig>(features().size());
  // Under a filter the base class counts by reading the layer through.
  return OGRLayer::GetFeatureCount(force);
}

// Covers the whole layer whatever filter is set; with no points it fails and leaves the envelope
// untouched.
OGRErr FeatureLayer::GetExtent(OGREnvelope* extent, int /*force*/) {
  bool any = false;
  for (const Feature& feature : features()) {
    for (const PlanePoint& point : feature.points) {
      const PlanePoint placed = maps_.placement.place(point);
      // The first point replaces whatever the caller's envelope held, which Merge would otherwise
      // keep.
      if (!any) {
        extent->MinX = extent->MaxX = placed.x;
        extent->MinY = extent->MaxY = placed.y;
        any = true;
      }
      extent->Merge(placed.x, placed.y);
    }
  }
  return any ? OGRERR_NONE : OGRERR_FAILURE;
}

int FeatureLayer::TestCapability(const char* capability) {
  const std::string asked = capability;
  if (asked == OLCFastFeatureCount)
    return static_cast<int>(m_poFilterGeom == nullptr && m_poAttrQuery == nullptr);
  return static_cast<int>(asked == OLCRandomRead || asked == OLCFastGetExtent || asked == OLCStringsAsUTF8);
}

}  // namespace pondmap::gdal_driver
