#include "gdal_plugin.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace {

// The folder of the running program, with its slash.
std::string programFolder() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  const std::string program(path, static_cast<size_t>(length));
  return program.substr(0, program.rfind('/') + 1);
}

const GdalPlugin* load(std::string& why) {
#ifdef PONDMAP_GDAL_MODULE
  // Beside the program (in its build folder), or where it is installed
  // relative to the program's folder.
  why = "this pondmap's GDAL module cannot be loaded:";
  for (const std::string& folder : {programFolder(), programFolder() + PONDMAP_GDAL_MODULE_FROM_PROGRAM}) {
    void* module = ::dlopen((folder + PONDMAP_GDAL_MODULE).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      why += std::string(" ") + ::dlerror();
      continue;
    }
    const auto entry = reinterpret_cast<const GdalPlugin* (*)()>(::dlsym(module, kGdalPluginEntry));
    if (entry != nullptr) return entry();
  }
#else
  why = "this pondmap is built without GDAL";
#endif
  return nullptr;
}

}  // namespace

const GdalPlugin* gdalPlugin(std::string& why) {
  static std::string whyNot;
  static const GdalPlugin* const kPlugin = load(whyNot);
  why = whyNot;
  return kPlugin;
}
