#include "gdal_driver/map_writer.h"

#include <utility>

#include "common/canonical_text.h"
#include "common/failure.h"
#include "gdal_driver/map_sources.h"
#include "gdal_driver/options.h"

namespace pondmap::gdal_driver {

GDALDataset* MapWriter::create(const char* name, int /*xSize*/, int /*ySize*/, int bands,
                               GDALDataType /*type*/, char** options) {
  try {
    if (bands != 0) throw PondmapFailure("PondMap writes vector layers only");
    if (isVirtualFile(name)) {
      throw PondmapFailure(
          std::string(name) +
          ": PondMap writes map files in the file system, not GDAL's virtual files (/vsi...)");
    }
    VSIStatBufL existing;
    if (VSIStatL(name, &existing) == 0 && VSI_ISDIR(existing.st_mode))
      throw PondmapFailure(std::string(name) + " is a folder; PondMap writes one map file");
    auto writer = std::make_unique<MapWriter>(name, placementOf(options));
    return writer.release();
  } catch (const PondmapFailure& failure) {
    // The system's refusal to write there, or a request the driver refuses.
    CPLError(CE_Failure, failure.systemError() != 0 ? CPLE_OpenFailed : CPLE_NotSupported, "%s",
             failure.what());
  } catch (const std::exception& failure) {  // nothing may cross into GDAL
    CPLError(CE_Failure, CPLE_AppDefined, "%s: %s", name, failure.what());
  }
  return nullptr;
}

CPLErr MapWriter::keep(const char* name) {
  // Said only where GDAL's debugging output is on: GDAL asks this of every
  // creation over a file, and nothing is wrong then.
  CPLDebug("PondMap", "%s is not deleted; a map file written over it replaces it whole", name);
  return CE_Failure;
}

MapWriter::MapWriter(std::string path, export_::Placement placement)
    : path_(std::move(path)), file_(std::make_unique<OutputFile>(path_)) {
  made_.placement = placement;
  SetDescription(path_.c_str());
  eAccess = GA_Update;
}

MapWriter::~MapWriter() {
  // A transaction still open is a run that did not finish: undone.
  if (beforeTransaction_) (void)RollbackTransaction();
  if (const std::optional<std::string> why = whyNotWritten()) {
    if (!why->empty())
      CPLError(CE_Failure, CPLE_AppDefined, "%s was not written: %s", path_.c_str(), why->c_str());
    return;
  }
  try {
    if (writeThrough() == OGRERR_NONE) file_->commit();
  } catch (const PondmapFailure& failure) {
    CPLError(CE_Failure, CPLE_FileIO, "%s", failure.what());
  } catch (const std::exception& failure) {
    CPLError(CE_Failure, CPLE_AppDefined, "write %s: %s", path_.c_str(), failure.what());
  }
}

std::optional<std::string> MapWriter::whyNotWritten() const {
  if (made_.refused) return "the refusal above says why";
  if (made_.failed) return "";  // the failure was said where it happened
  if (!made_.map.paths.empty() || !made_.map.ponds.empty()) return std::nullopt;
  // A run that failed and was undone was said by whoever ran it.
  if (made_.rolledBack) return "";
  return "no layer gave it a path or a pond (a map file is made of a layer of paths and one of ponds; "
         "the layers export measures, closest and vertices, are not part of it)";
}

OGRErr MapWriter::writeThrough() {
  try {
    const std::string text = canonicalText(made_.inOrder());
    if (prepared_ == text) return OGRERR_NONE;
    // A FIFO or a device takes the bytes as they come, and once only.
    if (file_->writesThrough() && prepared_) {
      made_.failed = true;
      CPLError(CE_Failure, CPLE_NotSupported, "%s takes a map once, and was written already", path_.c_str());
      return OGRERR_FAILURE;
    }
    // A new replacement for what came since the last one: the old is removed.
    if (prepared_) file_ = std::make_unique<OutputFile>(path_);
    prepared_ = text;
    file_->addContent(text);
    file_->prepare();
    return OGRERR_NONE;
  } catch (const PondmapFailure& failure) {
    made_.failed = true;
    CPLError(CE_Failure, CPLE_FileIO, "%s", failure.what());
  } catch (const std::exception& failure) {
    made_.failed = true;
    CPLError(CE_Failure, CPLE_AppDefined, "write %s: %s", path_.c_str(), failure.what());
  }
  return OGRERR_FAILURE;
}

OGRErr MapWriter::takeRoom() {
  // The most bytes the canonical text can take: each count and coordinate
  // at its longest ("-128").
  if (made_.failed) {
    CPLError(CE_Failure, CPLE_FileIO, "%s cannot be written (the failure above says why)", path_.c_str());
    return OGRERR_FAILURE;
  }
  constexpr size_t kCount = 4, kPathLine = size_t{4} * 5, kVertexLine = size_t{2} * 5;
  size_t most = 2 * kCount + made_.map.paths.size() * kPathLine;
  for (const Pond& pond : made_.map.ponds) most += kCount + pond.vertices.size() * kVertexLine;
  try {
    file_->reserve(most);
    return OGRERR_NONE;
  } catch (const PondmapFailure& failure) {
    made_.failed = true;
    CPLError(CE_Failure, CPLE_FileIO, "%s", failure.what());
  }
  return OGRERR_FAILURE;
}

OGRLayer* MapWriter::GetLayer(int index) {
  return index >= 0 && index < GetLayerCount() ? layers_[static_cast<size_t>(index)].get() : nullptr;
}

int MapWriter::TestCapability(const char* capability) {
  const std::string asked = capability;
  return static_cast<int>(asked == ODsCCreateLayer || asked == ODsCTransactions);
}

OGRErr MapWriter::DeleteLayer(int /*index*/) {
  CPLError(CE_Failure, CPLE_NotSupported,
           "PondMap does not delete a layer of a map being made: a map file holds one layer of paths and one "
           "of ponds");
  return OGRERR_FAILURE;
}

OGRErr MapWriter::StartTransaction(int /*force*/) {
  if (beforeTransaction_) {
    CPLError(CE_Failure, CPLE_AppDefined, "a transaction is open already");
    return OGRERR_FAILURE;
  }
  beforeTransaction_ = made_;
  return OGRERR_NONE;
}

OGRErr MapWriter::CommitTransaction() {
  if (!beforeTransaction_) {
    CPLError(CE_Failure, CPLE_AppDefined, "no transaction is open");
    return OGRERR_FAILURE;
  }
  beforeTransaction_.reset();
  if (made_.refused || made_.failed) return OGRERR_FAILURE;
  // What no layer gave anything to is said at the close, once.
  if (made_.map.paths.empty() && made_.map.ponds.empty()) return OGRERR_NONE;
  return writeThrough();
}

OGRErr MapWriter::RollbackTransaction() {
  if (!beforeTransaction_) {
    CPLError(CE_Failure, CPLE_AppDefined, "no transaction is open");
    return OGRERR_FAILURE;
  }
  // A file that failed stays failed: its temporary file is gone.
  const bool failed = made_.failed;
  made_ = std::move(*beforeTransaction_);
  made_.rolledBack = true;
  made_.failed = made_.failed || failed;
  beforeTransaction_.reset();
  return OGRERR_NONE;
}

void MapWriter::FlushCache(bool atClosing) {
  // At the close, the destructor writes; within a transaction, its commit.
  if (atClosing || beforeTransaction_ || whyNotWritten()) return;
  (void)writeThrough();
}

OGRLayer* MapWriter::ICreateLayer(const char* name, OGRSpatialReference* /*crs*/, OGRwkbGeometryType type,
                                  char** options) {
  const std::optional<Section> section = sectionOf(name, type, options);
  std::string why;
  if (!section) {
    why = std::string("a map file has a layer of paths and one of ponds, and \"") + name +
          "\" says neither: name it paths or ponds (-nln), or give -lco KIND=paths or KIND=ponds";
  }
  for (const std::unique_ptr<SectionLayer>& layer : layers_) {
    if (section && *section != Section::kMeasured && layer->section() == *section)
      why = std::string("layer \"") + name + "\" would be a second layer of " + layer->GetDescription() +
            "; a map file holds one map";
  }
  if (!why.empty()) {
    (void)made_.refuse(why);
    return nullptr;
  }
  if (*section == Section::kMeasured)
    CPLError(CE_Warning, CPLE_AppDefined,
             "layer \"%s\" is what pondmap measures from a map, not part of one: it is left out", name);
  layers_.push_back(std::make_unique<SectionLayer>(
      *this, [this] { return takeRoom(); }, made_, name, *section, type));
  return layers_.back().get();
}

}  // namespace pondmap::gdal_driver
