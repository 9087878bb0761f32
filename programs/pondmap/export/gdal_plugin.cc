/*
 * Finds the GDAL module's function table, or the reason there is none.
 */
#include "export/gdal_plugin.h"

#include "common/module_loader.h"

namespace pondmap::export_ {

namespace {

const GdalPlugin* load(std::string& why) {
#ifdef PONDMAP_GDAL_MODULE
  why = "this pondmap's GDAL module cannot be loaded:";
  return static_cast<const GdalPlugin*>(
      loadModuleEntry(PONDMAP_GDAL_MODULE, PONDMAP_MODULE_FROM_PROGRAM, kGdalPluginEntry, why));
#else
  why = "this pondmap is built without GDAL";
  return nullptr;
#endif
}

}  // namespace

const GdalPlugin* gdalPlugin(std::string& why) {
  static std::string whyNot;
  static const GdalPlugin* const kPlugin = load(whyNot);
  // The load runs once and its outcome is kept, failure included. The text is set before loading,
  // so a null return alone means failure.
  why = whyNot;
  return kPlugin;
}

}  // namespace pondmap::export_
