// Modules that pondmap loads only for the work that needs them (GDAL's
// formats, rendering pictures), so that every other run starts without
// their libraries. A module lies beside the program in its build folder, or
// where it is installed relative to the program's folder.
#ifndef PONDMAP_MODULE_LOADER_H_
#define PONDMAP_MODULE_LOADER_H_

#include <string>

namespace pondmap {

// The value the module's function `entry` (extern "C" const void* entry())
// returns, looked for as `fileName`
// beside the program, then in the folder `fromProgram` (relative, ending in
// a slash); null where neither loads, with `why` saying what each attempt
// met.
const void* loadModuleEntry(const std::string& fileName, const std::string& fromProgram, const char* entry,
                            std::string& why);

}  // namespace pondmap

#endif  // PONDMAP_MODULE_LOADER_H_
