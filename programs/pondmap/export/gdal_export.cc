/*
 * Checks an export request, has the GDAL module write into a scratch folder, and then puts the
 * finished files where -o says. exportWithGdal refuses what cannot be done, gives its warnings,
 * and takes one of two routes: a folder with a file for each layer, or one named file. Checks on
 * what the destination already holds come before writeInScratch, so a refusal leaves it untouched.
 * Placement comes last and depends on which files the driver really made. Refusals are thrown as
 * PondmapFailure, so no step returns a status to test.
 */
#include "export/gdal_export.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/failure.h"
#include "common/output_file.h"
#include "common/output_target.h"
#include "export/dataset_files.h"
#include "export/placement_warnings.h"
#include "lib/numbertext.h"
#include "lib/quote.h"

namespace pondmap::export_ {

namespace {

bool isFolder(const std::string& path) {
  struct stat status = {};
  // stat follows symbolic links, so a link to a folder counts as one. A path that is missing or
  // cannot be examined counts as no folder.
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// What a request asks that the format or the module cannot do, refused
// before anything is made.
void refuseWhatCannotBe(const ExportRequest& request, const GdalPlugin& gdal, const GdalFormat& format) {
  if (request.outputFile == "-") throw PondmapFailure(format.driver + " is written to a file: give -o FILE");
  if (request.crs) {
    if (const std::optional<std::string> why = gdal.whyNotACrs(*request.crs))
      throw PondmapFailure("--crs " + escaped(*request.crs) + ": " + *why);
  }
  // Dataset options are checked on the first pass and layer options on the second, so a bad --dsco
  // is the one reported when both are wrong.
  for (const bool forLayers : {false, true}) {
    const auto& given = forLayers ? request.layerOptions : request.datasetOptions;
    if (const std::optional<std::string> why = gdal.whyNotOptions(format, given, forLayers))
      throw PondmapFailure(joined({forLayers ? "--lco " : "--dsco ", escaped(*why)}));
  }
  const auto& layers = request.layers;
  if (!format.holdsTables && std::find(layers.begin(), layers.end(), Layer::kPairs) != layers.end()) {
    throw PondmapFailure("--layers pairs: the pairs are a table, which " + format.driver +
                         " cannot hold; give a format such as GPKG, CSV or SQLite");
  }
  if (request.update && request.overwrite)
    throw PondmapFailure("--update keeps what --overwrite replaces: give one");
  if (request.update && !format.updatable) {
    throw PondmapFailure("--update: " + format.driver + " cannot be updated in place; GPKG and SQLite can");
  }
}

// Whether the datasets go into the folder -o names, a layer a file.
bool writesIntoFolder(const ExportRequest& request, const GdalFormat& format) {
  // An existing folder counts even when its name has a dot in it, so the extension matters only
  // for a path that is not a folder yet.
  const bool folder = request.intoFolder || isFolder(request.outputFile);
  if (format.manyLayers) {
    if (folder) {
      throw PondmapFailure(joined({"-o ", escaped(request.outputFile), " is a folder; ", format.driver,
                                   " is written to a file: give its name"}));
    }
    return false;
  }
  // For a format of one layer a file, the extension decides: with two layers, a new "out" becomes
  // a folder, while "out.shp" is refused because one file cannot hold both. With one layer,
  // "out.shp" is written as a file.
  const bool named = !extensionOf(request.outputFile).empty();
  if (!folder && named && request.layers.size() > 1) {
    throw PondmapFailure(
        joined({format.driver, " holds one layer a file: give -o a folder for the ",
                std::to_string(request.layers.size()), " layers (a file each), or one layer with --layers"}));
  }
  return folder || !named;
}

// Stop where a dataset at `path` holds layers that replacing it would lose.
void refuseLosingLayers(const std::string& path, const ExportRequest& request, const GdalPlugin& gdal,
                        const GdalFormat& format) {
  struct stat status = {};
  // Nothing can be lost where the path is missing, is no regular file or has size 0, so GDAL is
  // not asked to open it. The two flags skip the check because each already says what happens to
  // the old layers.
  if (request.overwrite || request.update || !format.manyLayers || ::stat(path.c_str(), &status) != 0 ||
      !S_ISREG(status.st_mode) || status.st_size == 0) {
    return;
  }
  const std::optional<std::vector<std::string>> layers = gdal.layersIn(path, format);
  const std::string shown = "-o " + escaped(request.outputFile);
  // No list of layers means the file could not be read as this format, so it may be something
  // unrelated and is not replaced unasked.
  if (!layers) {
    throw PondmapFailure(
        joined({shown, " is there and is no ", format.driver, " dataset; give --overwrite to replace it"}));
  }
  std::string others;
  for (const std::string& name : *layers) {
    // Layers with export's own names are left out of the message, since a new run may replace
    // them; one foreign name is enough to refuse.
    if (!isLayerName(name)) others += (others.empty() ? "" : ", ") + escaped(name);
  }
  if (!others.empty()) {
    throw PondmapFailure(
        joined({shown, " holds layers export does not write (", others,
                "); give --update to replace export's layers and keep those, or --overwrite to "
                "replace the whole file"}));
  }
}

// Stop where --update would keep a layer of export's that this run does not
// write: made from the maps of an earlier run, it would describe paths and
// ponds the file then no longer holds (a closest pair of a path replaced).
void refuseStaleLayers(const std::string& path, const ExportRequest& request, const GdalPlugin& gdal,
                       const GdalFormat& format) {
  if (!request.update || ::access(path.c_str(), F_OK) != 0) return;
  const std::optional<std::vector<std::string>> layers = gdal.layersIn(path, format);
  if (!layers) return;  // what is there is said when it is opened
  std::string stale;
  for (const std::string& name : *layers) {
    // A layer counts as written only if this request includes it. If the file holds two of
    // export's layers and the request names one, the other is stale and the update is refused.
    const bool written = std::any_of(request.layers.begin(), request.layers.end(),
                                     [&name](Layer layer) { return nameOf(layer) == name; });
    if (isLayerName(name) && !written) stale += (stale.empty() ? "" : ",") + name;
  }
  if (stale.empty()) return;
  const std::string_view why =
      " from an earlier run, which the layers written now would leave describing other maps; give them in "
      "--layers too, or --overwrite";
  throw PondmapFailure(
      joined({"--update: -o ", escaped(request.outputFile), " holds export's ", stale, why}));
}

std::vector<GdalDataset> datasetsIn(const std::string& scratch, const ExportRequest& request,
                                    const GdalFormat& format, bool intoFolder, const std::string& name) {
  // A named file takes all requested layers in one dataset. In a folder each layer gets a dataset
  // of its own, named after the layer with the format's first extension, so that list must not be
  // empty.
  if (!intoFolder) return {{scratch + "/" + name, request.layers}};
  std::vector<GdalDataset> datasets;
  for (const Layer layer : request.layers) {
    datasets.push_back({joined({scratch, "/", nameOf(layer), format.extensions.front()}), {layer}});
  }
  return datasets;
}

void writeInScratch(const std::vector<MapInput>& inputs, const ExportRequest& request, const GdalPlugin& gdal,
                    const GdalFormat& format, const std::vector<GdalDataset>& datasets,
                    const Scratch& scratch) {
  // The plugin returns a reason on failure and nothing on success. The reason passes through the
  // scratch object first and is reported against the path the user gave, not the scratch path GDAL
  // worked on.
  if (const std::optional<std::string> why = gdal.write(inputs, request, format, datasets))
    failWriting(request.outputFile, scratch.shownWithout(*why));
}

void exportIntoFolder(const std::vector<MapInput>& inputs, const ExportRequest& request,
                      const GdalPlugin& gdal, const GdalFormat& format) {
  const std::string& folder = request.outputFile;
  // Settled once, before anything is written, because it decides both where the scratch folder
  // goes and how the result is placed.
  const bool made = !isFolder(folder);
  if (!made) {
    for (const Layer layer : request.layers) {
      refuseLosingLayers(joined({folder, "/", nameOf(layer), format.extensions.front()}), request, gdal,
                         format);
    }
  }
  // A folder still to be made gets its scratch beside it, in the parent; an existing one gets it
  // inside.
  Scratch scratch(made ? folderOf(folder) : folder + "/", request.outputFile);
  writeInScratch(inputs, request, gdal, format, datasetsIn(scratch.path(), request, format, true, ""),
                 scratch);
  // A new folder is the scratch folder itself turned into the destination. An existing one may
  // hold other files, so the dataset's files are placed in it instead.
  if (made) return scratch.becomeFolder(folder);
  placeDatasetFiles(scratch, folder + "/", format, inputs);
}

void exportIntoFile(const std::vector<MapInput>& inputs, const ExportRequest& request, const GdalPlugin& gdal,
                    const GdalFormat& format) {
  int error = 0;
  const OutputTarget target = outputTargetOf(request.outputFile, error);
  if (error != 0) failWriting(request.outputFile, std::strerror(error));
  // Both kinds name a file with contents of its own, so the checks for existing layers and the
  // copy for --update apply to them alone.
  const bool file = target.kind == TargetKind::kReplace || target.kind == TargetKind::kRewrite;
  if (file) refuseLosingLayers(target.path, request, gdal, format);
  // A FIFO or a device gets the file's bytes; they are made in the
  // temporary folder of the system meanwhile.
  const Scratch scratch(file ? folderOf(target.path) : request.temporaryFolder + "/", request.outputFile);
  // A FIFO or device name says nothing of the format, so the scratch file gets a made-up name with
  // the format's first extension.
  const std::string name = file ? baseNameOf(target.path) : "pondmap" + format.extensions.front();
  if (file) refuseStaleLayers(target.path, request, gdal, format);
  // An update works on a copy: the old file is put in the scratch under the same name, so GDAL
  // finds its layers there and the original stays as it is until placement. This must come before
  // writeInScratch.
  if (request.update && file && ::access(target.path.c_str(), F_OK) == 0) scratch.copyIn(target.path, name);
  writeInScratch(inputs, request, gdal, format, datasetsIn(scratch.path(), request, format, false, name),
                 scratch);
  const std::vector<std::string> made = scratch.files();
  // The files are listed after the write because a driver may add companions, such as the .csvt
  // beside a CSV. Only a lone file with the expected name can go through the single-file route,
  // which also serves FIFOs and devices.
  if (made.size() == 1 && made.front() == name)
    return placeSingleFile(scratch, name, target, request.outputFile);
  // Several files cannot be sent through one FIFO or device, nor rewritten in place as one file,
  // so only a plain replacement goes on.
  if (target.kind != TargetKind::kReplace) {
    failWriting(request.outputFile,
                format.driver + " makes several files; -o must name a file of its own, or a folder");
  }
  placeDatasetFiles(scratch, folderOf(target.path), format, inputs);
}

// Say where a Shapefile will cut a file's name: its text fields hold 254
// bytes, and GDAL cuts a longer value without a word.
void warnOfCutNames(const std::vector<MapInput>& inputs, const GdalFormat& format, Report& report) {
  if (format.driver != "ESRI Shapefile") return;
  // The length is counted in bytes of UTF-8, not characters: 254 fits and 255 is counted as cut,
  // so 128 letters of two bytes each (256 bytes) are too long.
  const auto longer = [](const MapInput& input) { return validUtf8(nameOfInput(input.file)).size() > 254; };
  const auto cut = std::count_if(inputs.begin(), inputs.end(), longer);
  if (cut == 0) return;
  report.warning(
      joined({"a Shapefile's text holds 254 bytes: the file field of ", std::to_string(cut),
              cut == 1 ? " map is" : " maps are", " cut there (GPKG and FlatGeobuf keep it whole)"}));
}

}  // namespace

void exportWithGdal(const std::vector<MapInput>& inputs, const ExportRequest& request, const GdalPlugin& gdal,
                    const GdalFormat& format, Report& report) {
  // Comes first so that a refused request gives no warnings, and so that the CRS has been checked
  // before isGeographic is asked about it below. Without --crs the && stops before the empty
  // optional is read.
  refuseWhatCannotBe(request, gdal, format);
  warnOfCutNames(inputs, format, report);
  warnOfPlacement(inputs, {request.placement, request.crs, request.crs && gdal.isGeographic(*request.crs)},
                  kCommandLineWords, report);
  if (writesIntoFolder(request, format)) return exportIntoFolder(inputs, request, gdal, format);
  exportIntoFile(inputs, request, gdal, format);
}

}  // namespace pondmap::export_
