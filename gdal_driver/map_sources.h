// What the PondMap driver opens, and how it reads it: a map file, known by
// its first lines (not its name alone: other formats' files end in .map
// too), or a folder of them, known by its own files; read through the file
// system, or through GDAL's own file functions for GDAL's virtual files
// (/vsizip/, /vsimem/, /vsicurl/, ...).
#ifndef PONDMAP_GDAL_DRIVER_MAP_SOURCES_H_
#define PONDMAP_GDAL_DRIVER_MAP_SOURCES_H_

#include <gdal_priv.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/map_model.h"
#include "lib/read_notes.h"

namespace pondmap::gdal_driver {

// Whether `name` is one of GDAL's virtual files, which only GDAL's file
// functions reach.
bool isVirtualFile(std::string_view name);

// The map files of what GDAL opens, where it is ours: the file itself, or
// a folder's own *.map files in byte order (the folders in it are not
// looked in, as a Shapefile or CSV folder is read), where one of them
// begins as a map does (or cannot be read, which opening then says) and no
// file in it is one another of GDAL's drivers reads. Nothing where it is
// not ours.
std::optional<std::vector<std::string>> mapFilesIfOurs(const GDALOpenInfo& info);

// Read the map `file` as ponddist reads it, with its notes; throws
// FatalStopError with ponddist's message where ponddist would stop. A file
// named "-" is that file, not standard input (which is the host program's).
Map readMapFile(const std::string& file, ReadNotes* notes);

}  // namespace pondmap::gdal_driver

#endif  // PONDMAP_GDAL_DRIVER_MAP_SOURCES_H_
