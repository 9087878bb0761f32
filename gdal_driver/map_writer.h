// A map file made through GDAL (ogr2ogr -f PondMap, QGIS's "Save Features
// As"): a layer of paths (2-point LineStrings) and one of ponds (Polygons or
// LineStrings), their coordinates placed back on the grid, written in fmt's
// canonical form by the rules pondmap's -o has (common/output_file.h): a
// regular file replaced whole or not at all, its mode, owner, group and
// links kept, a symbolic link's target written, a FIFO or device written
// through, never replaced.
//
// Nothing is written once a feature was refused, nor after a run that
// failed: ogr2ogr works in a transaction, and one rolled back (or left open
// at the close) leaves the file as it was. Nor is a map written that no
// layer gave a path or a pond to. The content goes to the disk when a
// transaction is committed or the cache flushed (FlushCache, SyncToDisk),
// where a full disk is reported to the caller; only the rename is left for
// the close.
#ifndef PONDMAP_GDAL_DRIVER_MAP_WRITER_H_
#define PONDMAP_GDAL_DRIVER_MAP_WRITER_H_

#include <gdal_priv.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/output_file.h"
#include "export/export_layers.h"
#include "gdal_driver/section_layer.h"

namespace pondmap::gdal_driver {

class MapWriter final : public GDALDataset {
 public:
  // GDAL's Create for a vector dataset: the file `name`, placed by the
  // creation options ORIGIN and CELL; nullptr with GDAL's error otherwise
  // (a folder, a file that cannot be written there, one of GDAL's virtual
  // files).
  static GDALDataset* create(const char* name, int xSize, int ySize, int bands, GDALDataType type,
                             char** options);

  // GDAL's Delete: refused. GDAL deletes a dataset before it creates one
  // of the same name (ogr2ogr over a map file there), which would lose the
  // map when the new one is then refused; the new file replaces it whole
  // instead, once written.
  static CPLErr keep(const char* name);

  MapWriter(std::string path, export_::Placement placement);
  ~MapWriter() override;
  MapWriter(const MapWriter&) = delete;
  MapWriter& operator=(const MapWriter&) = delete;

  int GetLayerCount() override { return static_cast<int>(layers_.size()); }
  OGRLayer* GetLayer(int index) override;
  int TestCapability(const char* capability) override;
  OGRErr DeleteLayer(int index) override;

  OGRErr StartTransaction(int force) override;
  OGRErr CommitTransaction() override;
  OGRErr RollbackTransaction() override;
  void FlushCache(bool atClosing) override;

  // The map as it stands written to the disk, all but the rename; GDAL's
  // error and OGRERR_FAILURE where it cannot be.
  OGRErr writeThrough();

  // Room on the disk for the map as it stands, taken as each feature
  // comes: a full disk refuses the feature that does not fit, which every
  // caller sees (QGIS does not look at what a commit says). GDAL's error and
  // OGRERR_FAILURE where there is none.
  OGRErr takeRoom();

 protected:
  OGRLayer* ICreateLayer(const char* name, OGRSpatialReference* crs, OGRwkbGeometryType type,
                         char** options) override;

 private:
  // Why the map as it stands is not to be written, or nothing.
  std::optional<std::string> whyNotWritten() const;

  std::string path_;
  std::unique_ptr<OutputFile> file_;  // opened at Create, so that a file that cannot be written is said then
  MapBeingMade made_;
  std::optional<MapBeingMade> beforeTransaction_;  // while a transaction is open: what a rollback returns to
  std::optional<std::string> prepared_;            // the text written through to file_, awaiting the rename
  std::vector<std::unique_ptr<SectionLayer>> layers_;
};

}  // namespace pondmap::gdal_driver

#endif  // PONDMAP_GDAL_DRIVER_MAP_WRITER_H_
