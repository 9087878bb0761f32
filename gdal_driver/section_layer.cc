/*
 * Takes features written through GDAL, turns their geometry back into grid coordinates and appends
 * them to the MapBeingMade that the layers of one writer share. ICreateFeature leads: it checks
 * the map number, converts the points, applies the section's limits, and adds a path or pond only
 * if all of that passed. A reason for refusal travels in a `why` string to refuse, which marks the
 * whole map. Ponds are sorted by number later, in inOrder, on a copy.
 */
#include "gdal_driver/section_layer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>
#include <utility>

namespace pondmap::gdal_driver {

namespace {

// The most a count line of a map file holds.
constexpr size_t kMostOfAnything = 127;

// `value` as the shortest text that reads back as it.
std::string shortest(double value) {
  // The shortest form of a double takes at most 24 characters, as -2.2250738585072014e-308 does,
  // so to_chars has room and its error code is not looked at.
  char text[32];
  return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

// A coordinate on the ground back on the grid: a whole grid point within
// -128..127 (a millionth of a cell aside, what placing it in doubles may
// have added), or nothing with the reason.
std::optional<Coordinate> gridPointOf(double x, double y, const export_::Placement& placement,
                                      std::string& why) {
  // With originX 500000 and cell 2.5, x = 500010 gives gridX 4, a grid point; x = 500011 gives
  // 4.4, which is refused below.
  const double gridX = (x - placement.originX) / placement.cell;
  const double gridY = (y - placement.originY) / placement.cell;
  const double wholeX = std::nearbyint(gridX), wholeY = std::nearbyint(gridY);
  // Appended piece by piece: g++ 12 warns falsely of "text" + string.
  std::string place("(");
  place.append(shortest(x)).append(", ").append(shortest(y)).append(") lies at grid (");
  place.append(shortest(gridX)).append(", ").append(shortest(gridY)).append(")");
  // Written as a negated <= so that NaN, which fails every comparison, is refused here; the range
  // test below would let it through to the integer cast. An infinite coordinate ends here too,
  // since infinity minus itself is NaN.
  if (!(std::fabs(gridX - wholeX) <= 1e-6 && std::fabs(gridY - wholeY) <= 1e-6)) {
    why = place + ", not on a grid point";
    return std::nullopt;
  }
  if (wholeX < -128 || wholeX > 127 || wholeY < -128 || wholeY > 127) {
    why = place + ", beyond -128..127";
    return std::nullopt;
  }
  return Coordinate{static_cast<int64_t>(wholeX), static_cast<int64_t>(wholeY)};
}

// The pond number export gives a pond, where the feature has one.
std::optional<long long> pondNumberOf(const OGRFeature& feature) {
  const int field = feature.GetFieldIndex("pond");
  if (field < 0 || !feature.IsFieldSetAndNotNull(field)) return std::nullopt;
  const OGRFieldType type = feature.GetFieldDefnRef(field)->GetType();
  // A pond field of text or reals counts as no number, and one pond without a number makes inOrder
  // leave all of them as they came.
  if (type != OFTInteger && type != OFTInteger64) return std::nullopt;
  return feature.GetFieldAsInteger64(field);
}

}  // namespace

// The mark outlasts the feature: whyNotWritten then keeps the file from being written even if
// later features are accepted, unless a rollback returns to a state from before the refusal.
OGRErr MapBeingMade::refuse(const std::string& why) {
  refused = true;
  CPLError(CE_Failure, CPLE_AppDefined, "%s; nothing is written", why.c_str());
  return OGRERR_FAILURE;
}

Map MapBeingMade::inOrder() const {
  Map ordered = map;
  if (std::find(pondNumbers.begin(), pondNumbers.end(), std::nullopt) != pondNumbers.end()) return ordered;
  std::vector<size_t> order(map.ponds.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Pond numbers 3, 1, 1 give the order 1, 2, 0: equal numbers keep their order of arrival.
  // pondNumbers is indexed like map.ponds, so the two must grow together.
  std::stable_sort(order.begin(), order.end(),
                   [this](size_t a, size_t b) { return pondNumbers[a] < pondNumbers[b]; });
  for (size_t i = 0; i < order.size(); ++i) ordered.ponds[i] = map.ponds[order[i]];
  return ordered;
}

// KIND wins over the layer's name, and letter case does not matter. The geometry type is asked
// last: a polygon layer named lakes becomes ponds, while one named closest stays measured. A line
// layer named lakes gives nothing, and ICreateLayer refuses it.
std::optional<Section> sectionOf(const std::string& name, OGRwkbGeometryType type, CSLConstList options) {
  const std::string kind = CPLString(CSLFetchNameValueDef(options, "KIND", name.c_str())).tolower();
  if (kind == "paths") return Section::kPaths;
  if (kind == "pond_outlines") return Section::kPondOutlines;
  if (kind == "closest" || kind == "vertices" || kind == "pairs") return Section::kMeasured;
  if (kind == "ponds" || wkbFlatten(type) == wkbPolygon) return Section::kPonds;
  return std::nullopt;
}

SectionLayer::SectionLayer(GDALDataset& dataset, std::function<OGRErr()> takeRoom, MapBeingMade& made,
                           const std::string& name, Section section, OGRwkbGeometryType type)
    : dataset_(dataset),
      takeRoom_(std::move(takeRoom)),
      made_(made),
      section_(section),
      definition_(new OGRFeatureDefn(name.c_str())) {
  // A new OGRFeatureDefn starts with a count of zero; this reference is the one the destructor
  // releases.
  definition_->Reference();
  definition_->SetGeomType(type);
  SetDescription(name.c_str());
}

SectionLayer::~SectionLayer() { definition_->Release(); }

int SectionLayer::TestCapability(const char* capability) {
  const std::string asked = capability;
  return static_cast<int>(asked == OLCSequentialWrite || asked == OLCCreateField || asked == OLCTransactions);
}

// FlushCache returns nothing, so a failed write is read from the shared state. While a transaction
// is open the flush writes nothing, and this reports success unless something failed earlier.
OGRErr SectionLayer::SyncToDisk() {
  dataset_.FlushCache(false);
  return made_.failed ? OGRERR_FAILURE : OGRERR_NONE;
}

// Transactions belong to the dataset: one begun here covers the other layers as well, and a second
// is refused while it is open.
OGRErr SectionLayer::StartTransaction() { return dataset_.StartTransaction(FALSE); }
OGRErr SectionLayer::CommitTransaction() { return dataset_.CommitTransaction(); }
OGRErr SectionLayer::RollbackTransaction() { return dataset_.RollbackTransaction(); }

OGRErr SectionLayer::CreateField(OGRFieldDefn* field, int /*approximateOk*/) {
  definition_->AddFieldDefn(field);  // taken, so that GDAL may set it; a map file keeps none
  return OGRERR_NONE;
}

// An empty result alone does not say what went wrong; callers must look at `why`, which is set
// whenever the geometry is refused.
std::vector<Coordinate> SectionLayer::pointsOf(const OGRGeometry& geometry, std::string& why) const {
  const OGRwkbGeometryType type = wkbFlatten(geometry.getGeometryType());
  const OGRLineString* line = nullptr;
  if (type == wkbLineString) line = geometry.toLineString();
  if (type == wkbPolygon && holdsPonds()) {
    if (geometry.toPolygon()->getNumInteriorRings() > 0)
      why = "a pond has no holes, and this polygon has some";
    line = geometry.toPolygon()->getExteriorRing();
  }
  // An empty polygon has no exterior ring, so without this test it would be refused below as the
  // wrong type of geometry.
  if (geometry.IsEmpty() != 0 && (type == wkbLineString || type == wkbPolygon)) {
    why = std::string("an empty ") + OGRGeometryTypeToName(type) + " has no vertices to be a " +
          (section_ == Section::kPaths ? "path" : "pond");
  }
  if (line == nullptr || !why.empty()) {
    if (why.empty()) {
      why = std::string("a ") + OGRGeometryTypeToName(type) + " is no " +
            (section_ == Section::kPaths ? "path (a LineString)" : "pond (a Polygon or LineString)");
      if (OGR_GT_IsSubClassOf(type, wkbGeometryCollection) != 0)
        why += "; ogr2ogr -explodecollections makes a feature of each of its parts";
    }
    return {};
  }
  std::vector<Coordinate> points;
  for (int i = 0; i < line->getNumPoints(); ++i) {
    const std::optional<Coordinate> point = gridPointOf(line->getX(i), line->getY(i), made_.placement, why);
    if (!point) return {};
    points.push_back(*point);
  }
  // A ring's last point, and a closed outline's, is its first again; a pond
  // lists each vertex once.
  if (holdsPonds() && points.size() > 1 && points.front() == points.back()) points.pop_back();
  // The closing point is gone before ICreateFeature counts, so a ring of 128 points passes as 127
  // vertices.
  return points;
}

// The first number seen is kept in made_, and so binds paths and ponds alike: after a feature of
// map 2, one of map 3 is refused. A feature with no map field, or a null one, passes and sets
// nothing.
bool SectionLayer::ofOneMap(const OGRFeature& feature, std::string& why) {
  const int field = feature.GetFieldIndex("map");
  if (field < 0 || !feature.IsFieldSetAndNotNull(field)) return true;
  const long long number = feature.GetFieldAsInteger64(field);
  std::optional<long long>& first = made_.mapNumber;
  if (!first) first = number;
  if (*first == number) return true;
  why = "its map field is " + std::to_string(number) + ", the features before were of map " +
        std::to_string(*first) +
        "; a map file holds one map (choose it with -where \"map = " + std::to_string(*first) + "\")";
  return false;
}

OGRErr SectionLayer::ICreateFeature(OGRFeature* feature) {
  if (section_ == Section::kMeasured) return OGRERR_NONE;  // measured again from the map by whoever reads it
  std::string why;
  const OGRGeometry* geometry = feature->GetGeometryRef();
  std::vector<Coordinate> points;
  if (geometry == nullptr) {
    why = "it has no geometry";
  } else if (ofOneMap(*feature, why)) {
    points = pointsOf(*geometry, why);
  }
  if (geometry != nullptr && why.empty() && !toldOfHeights_ &&
      (geometry->Is3D() != 0 || geometry->IsMeasured() != 0)) {
    CPLError(CE_Warning, CPLE_AppDefined,
             "layer %s: a map file holds x and y alone; the features' Z and M values are left out",
             GetDescription());
    toldOfHeights_ = true;
  }
  Map& map = made_.map;
  if (why.empty() && section_ == Section::kPaths && points.size() != 2)
    why = "a path is a line of two points, and this one has " + std::to_string(points.size());
  if (why.empty() && holdsPonds() && points.size() > kMostOfAnything)
    why = "a pond holds at most 127 vertices, and this one has " + std::to_string(points.size());
  // The section's size ahead of this feature: at 126 one more fits, at 127 it is full. The FID set
  // below comes from it too.
  const size_t before = section_ == Section::kPaths ? map.paths.size() : map.ponds.size();
  if (why.empty() && before == kMostOfAnything)
    why = std::string("a map holds at most 127 ") + (section_ == Section::kPaths ? "paths" : "ponds");
  // Refused features count as well, so the number in the message is the feature's place among
  // those given to this layer, from 1.
  ++received_;
  if (!why.empty()) {
    // The source's FID where GDAL passes it on, else the feature's place.
    const GIntBig fid = feature->GetFID() != OGRNullFID ? feature->GetFID() : received_;
    return made_.refuse("feature " + std::to_string(fid) + " of layer " + GetDescription() + ": " + why);
  }
  if (section_ == Section::kPaths) {
    map.paths.push_back({points[0], points[1]});
  } else {
    map.ponds.push_back({std::move(points)});
    made_.pondNumbers.push_back(pondNumberOf(*feature));
  }
  feature->SetFID(static_cast<GIntBig>(before) + 1);
  // Asked after the feature is added, since takeRoom measures the map as it stands. Where the disk
  // has no room the feature stays in the map, but made_.failed keeps the file from being written.
  return takeRoom_();
}

}  // namespace pondmap::gdal_driver
