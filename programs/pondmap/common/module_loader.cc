/*
 * Finds the running program's folder, tries to load a module from there and then from a folder
 * relative to it, and returns what the module's entry function gives.
 */
#include "common/module_loader.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace pondmap {

namespace {

// The folder of the running program, with its slash.
std::string programFolder() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  // readlink writes no closing NUL, so the string is built from the length.
  const std::string program(path, static_cast<size_t>(length));
  return program.substr(0, program.rfind('/') + 1);
}

}  // namespace

const void* loadModuleEntry(const std::string& fileName, const std::string& fromProgram, const char* entry,
                            std::string& why) {
  const std::string folder = programFolder();
  for (const std::string& place : {folder, folder + fromProgram}) {
    void* module = ::dlopen((place + fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      why += std::string(" ") + ::dlerror();
      continue;
    }
    const auto function = reinterpret_cast<const void* (*)()>(::dlsym(module, entry));
    // The module is never closed, so what the returned pointer refers to inside it stays loaded.
    if (function != nullptr) return function();
    why += " ";
    why += place;
    why += fileName;
    why += " has no ";
    why += entry;
  }
  return nullptr;
}

}  // namespace pondmap
