// export through GDAL held to the rules every -o of pondmap keeps. GDAL's
// module makes the datasets in a scratch folder in the folder they go to;
// they are read back whole before anything there changes; then every file
// they are made of takes its place at once, or none does:
// - a single file named by -o is written as any -o is (output_file.h): a
//   regular file replaced whole with its mode, owner and group kept, one
//   with other links rewritten in place, a symbolic link followed, a FIFO
//   or device written and never replaced;
// - a dataset of several files (a Shapefile's .shp, .shx, .dbf, ...; a
//   folder of a layer a file) replaces regular files only, and those of an
//   earlier dataset of the same name only; what that one had and the new
//   one lacks (an old .prj) goes with it;
// - no file a driver makes may be one of the maps read;
// - a dataset there that holds layers export does not write is replaced
//   only with --overwrite; --update replaces export's layers in it and
//   keeps the rest.
// A failure, or a signal, leaves every file as it was and no scratch.
#ifndef PONDMAP_GDAL_EXPORT_H_
#define PONDMAP_GDAL_EXPORT_H_

#include <vector>

#include "common/map_inputs.h"
#include "export/export_layers.h"
#include "export/gdal_plugin.h"

namespace pondmap::export_ {

// Write the layers of `inputs` in `format` where `request.outputFile`
// says, warnings of what a reader would take amiss said to `report`.
// Throws PondmapFailure on a failure, nothing changed.
void exportWithGdal(const std::vector<MapInput>& inputs, const ExportRequest& request, const GdalPlugin& gdal,
                    const GdalFormat& format, Report& report);

}  // namespace pondmap::export_

#endif  // PONDMAP_GDAL_EXPORT_H_
