// A layer of an opened map file: read only, whatever access GDAL opened it
// with. GIS programs open a file for update first and fall back to reading
// (QGIS does, to offer editing where a format allows it); a map file opens
// either way, and every change asked of it is refused with the reason.
#ifndef PONDMAP_GDAL_DRIVER_READ_ONLY_LAYER_H_
#define PONDMAP_GDAL_DRIVER_READ_ONLY_LAYER_H_

#include <ogrsf_frmts.h>

namespace pondmap::gdal_driver {

// Says, as GDAL's error, that a map file is not changed in place.
inline OGRErr refuseChangeInPlace() {
  CPLError(CE_Failure, CPLE_NotSupported,
           "PondMap does not change a map file in place (append, update); write a new one with ogr2ogr -f "
           "PondMap");
  return OGRERR_FAILURE;
}

class ReadOnlyLayer : public OGRLayer {
 public:
  OGRErr CreateField(OGRFieldDefn* /*field*/, int /*approximateOk*/) override {
    return refuseChangeInPlace();
  }
  OGRErr DeleteFeature(GIntBig /*fid*/) override { return refuseChangeInPlace(); }

 protected:
  OGRErr ICreateFeature(OGRFeature* /*feature*/) override { return refuseChangeInPlace(); }
  OGRErr ISetFeature(OGRFeature* /*feature*/) override { return refuseChangeInPlace(); }
};

}  // namespace pondmap::gdal_driver

#endif  // PONDMAP_GDAL_DRIVER_READ_ONLY_LAYER_H_
