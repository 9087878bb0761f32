/*
 * Builds a map in memory from GDAL's creation calls and puts it on disk when the dataset is
 * destroyed. create checks the request and makes the writer, ICreateLayer hands out layers that
 * share made_, and the destructor turns made_ into text for writeWhole. The file at path_ is
 * therefore not touched while features arrive. A refusal, by a layer or by ICreateLayer, marks
 * made_, and the destructor then leaves the file as it was.
 */
#include "gdal_driver/map_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "common/canonical_text.h"
#include "gdal_driver/options.h"

namespace pondmap::gdal_driver {

namespace {

// Write `bytes` as the whole of the file `path`: into a new file beside it,
// synced, then renamed over it, so that a reader sees the old map or the
// new one, never a part. Why it failed, or nothing.
std::optional<std::string> writeWhole(const std::string& path, const std::string& bytes) {
  // The new file goes in the target's own folder, because rename cannot move a file between file
  // systems: maps/a.map gives maps/.pondmap-XXXXXX, and a.map gives a name in the current folder.
  const size_t slash = path.rfind('/');
  std::string temporary = (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + ".pondmap-XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  // The mask can be read only by setting it, so it is put back at once. mkostemp makes the file
  // 0600; with a mask of 022 the fchmod below makes it 0644, as an ordinary new file would be.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  bool written = ::fchmod(fd, 0666 & ~mask) == 0;
  // write may take fewer bytes than it is given, so the loop goes on from `done`; a signal before
  // any byte went out is tried again.
  for (size_t done = 0; written && done < bytes.size();) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    written = wrote > 0;
    if (written) done += static_cast<size_t>(wrote);
  }
  written = written && ::fsync(fd) == 0;
  const int error = errno;
  // close stands first in the condition so that the descriptor is closed after a failed write too.
  written = ::close(fd) == 0 && written;
  if (written && ::rename(temporary.c_str(), path.c_str()) == 0) return std::nullopt;
  // With `written` still true it was the rename that failed, and its errno must be read before
  // unlink can change it.
  const int failure = written ? errno : error;
  ::unlink(temporary.c_str());
  return std::strerror(failure);
}

}  // namespace

GDALDataset* MapWriter::create(const char* name, int /*xSize*/, int /*ySize*/, int bands,
                               GDALDataType /*type*/, char** options) {
  try {
    if (bands != 0) throw Refusal{"PondMap writes vector layers only"};
    VSIStatBufL existing;
    if (VSIStatL(name, &existing) == 0 && VSI_ISDIR(existing.st_mode))
      throw Refusal{std::string(name) + " is a folder; PondMap writes one map file"};
    return new MapWriter(name, placementOf(options));
  } catch (const Refusal& refusal) {
    CPLError(CE_Failure, CPLE_NotSupported, "%s", refusal.message.c_str());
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

MapWriter::MapWriter(std::string path, export_::Placement placement) : path_(std::move(path)) {
  made_.placement = placement;
  SetDescription(path_.c_str());
  eAccess = GA_Update;
}

// A destructor returns nothing, so a failure can reach the caller only through CPLError, and an
// exception that left it would end the program.
MapWriter::~MapWriter() {
  if (made_.refused) {
    CPLError(CE_Failure, CPLE_AppDefined, "%s was not written (the refusal above says why)", path_.c_str());
    return;
  }
  try {
    if (const std::optional<std::string> why = writeWhole(path_, canonicalText(made_.inOrder())))
      CPLError(CE_Failure, CPLE_FileIO, "write %s: %s", path_.c_str(), why->c_str());
  } catch (const std::exception& failure) {
    CPLError(CE_Failure, CPLE_AppDefined, "write %s: %s", path_.c_str(), failure.what());
  }
}

OGRLayer* MapWriter::GetLayer(int index) {
  return index >= 0 && index < GetLayerCount() ? layers_[static_cast<size_t>(index)].get() : nullptr;
}

int MapWriter::TestCapability(const char* capability) {
  return static_cast<int>(std::string(capability) == ODsCCreateLayer);
}

OGRLayer* MapWriter::ICreateLayer(const char* name, OGRSpatialReference* /*crs*/, OGRwkbGeometryType type,
                                  char** options) {
  const std::optional<Section> section = sectionOf(name, type, options);
  std::string why;
  if (!section) {
    why = std::string("a map file has a layer of paths and one of ponds, and \"") + name +
          "\" says neither: name it paths or ponds (-nln), or give -lco KIND=paths or KIND=ponds";
  }
  // Sections are compared, not names: one layer of ponds and one of pond outlines can stand side
  // by side, a second of either cannot, and measured layers may come in any number.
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
  layers_.push_back(std::make_unique<SectionLayer>(made_, name, *section, type));
  return layers_.back().get();
}

}  // namespace pondmap::gdal_driver
