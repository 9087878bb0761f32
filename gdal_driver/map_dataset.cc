#include "gdal_driver/map_dataset.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "check/check_text.h"
#include "common/check_diagnostics.h"
#include "common/failure.h"
#include "common/text_split.h"
#include "export/placement_warnings.h"
#include "gdal_driver/gdal_report.h"
#include "gdal_driver/map_sources.h"
#include "gdal_driver/options.h"
#include "gdal_driver/pairs_layer.h"
#include "lib/fatal.h"

namespace pondmap::gdal_driver {

using export_::Layer;

namespace {

// What check warns of in a reading, as warnings, a line each.
void warnAsCheckDoes(const check::FileDiagnostics& found, Report& report) {
  std::string text;
  check::appendCheckText(text, found, {.source = false, .colour = false});
  for (const std::string_view line : linesOf(text)) {
    if (!line.empty()) report.warning(line);
  }
}

// The open options' names of a placement, as the warnings name them.
constexpr export_::PlacementWords kOpenOptionWords{"ORIGIN", "CELL", "CRS", "=", false};

// Every map of what GDAL opens, read once with the notes check's warnings
// are made of; a stop of the reader as pondmap's failure.
std::vector<MapInput> readMaps(const std::vector<std::string>& files, Report& report) {
  std::vector<MapInput> inputs;
  for (const std::string& file : files) {
    Map map;
    std::optional<PondmapFailure> stopped;
    const auto read = [&](ReadNotes* notes) {
      try {
        map = readMapFile(file, notes);
      } catch (const FatalStopError& stop) {
        stopped = failureOf(stop);
        throw;
      }
    };
    const check::FileDiagnostics found = check::diagnoseReading(file, read, {});
    if (stopped) throw *stopped;
    warnAsCheckDoes(found, report);
    inputs.push_back({file, std::move(map), inputs.size()});
  }
  return inputs;
}

}  // namespace

int identify(GDALOpenInfo* info) {
  try {
    return static_cast<int>(mapFilesIfOurs(*info).has_value());
  } catch (...) {  // nothing may cross into GDAL; a folder it cannot list is not one of ours
    return FALSE;
  }
}

GDALDataset* MapDataset::open(GDALOpenInfo* info) {
  if ((info->nOpenFlags & GDAL_OF_VECTOR) == 0) return nullptr;
  try {
    const std::optional<std::vector<std::string>> files = mapFilesIfOurs(*info);
    if (!files) return nullptr;
    auto dataset = std::make_unique<MapDataset>();
    dataset->maps_.placement = placementOf(info->papszOpenOptions);
    dataset->maps_.crs = crsOf(info->papszOpenOptions);
    GdalReport report;
    dataset->maps_.inputs = readMaps(*files, report);
    const char* crs = CSLFetchNameValue(info->papszOpenOptions, "CRS");
    export_::warnOfPlacement(
        dataset->maps_.inputs,
        {dataset->maps_.placement, crs != nullptr ? std::optional<std::string>(crs) : std::nullopt,
         crs != nullptr && dataset->maps_.crs->IsGeographic() != 0},
        kOpenOptionWords, report);
    // Each layer's features are made when it is first read, not here:
    // listing the layers, or counting the pairs, measures nothing.
    for (const Layer layer : export_::defaultLayers(true))
      dataset->layers_.push_back(std::make_unique<FeatureLayer>(layer, dataset->maps_));
    if (CPLFetchBool(info->papszOpenOptions, "PAIRS", false))
      dataset->layers_.push_back(std::make_unique<PairsLayer>(dataset->maps_));
    dataset->SetDescription(info->pszFilename);
    return dataset.release();
  } catch (const PondmapFailure& failure) {
    CPLError(CE_Failure, CPLE_OpenFailed, "%s", failure.what());
  } catch (const std::bad_alloc&) {
    CPLError(CE_Failure, CPLE_OutOfMemory, "%s: not enough memory to read the maps", info->pszFilename);
  } catch (const std::exception& failure) {  // nothing may cross into GDAL
    CPLError(CE_Failure, CPLE_AppDefined, "%s: %s", info->pszFilename, failure.what());
  }
  return nullptr;
}

OGRLayer* MapDataset::ICreateLayer(const char* /*name*/, OGRSpatialReference* /*crs*/,
                                   OGRwkbGeometryType /*type*/, char** /*options*/) {
  (void)refuseChangeInPlace();
  return nullptr;
}

OGRErr MapDataset::DeleteLayer(int /*index*/) {
  CPLError(
      CE_Failure, CPLE_NotSupported,
      "PondMap does not change a map file in place, nor deletes its layers (-overwrite); ogr2ogr -f PondMap "
      "without -overwrite replaces the whole file");
  return OGRERR_FAILURE;
}

OGRLayer* MapDataset::GetLayer(int index) {
  return index >= 0 && index < GetLayerCount() ? layers_[static_cast<size_t>(index)].get() : nullptr;
}

}  // namespace pondmap::gdal_driver
