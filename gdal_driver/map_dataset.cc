#include "gdal_driver/map_dataset.h"

#include <charconv>
#include <cmath>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "check/check_diagnostics.h"
#include "check/check_text.h"
#include "common/failure.h"
#include "gdal_driver/options.h"
#include "gdal_driver/pairs_layer.h"
#include "lib/fatal.h"

namespace pondmap::gdal_driver {

using export_::Layer;

namespace {

// A field as the reader takes an integer: a sign or none, then digits.
bool isIntegerField(std::string_view field) {
  if (!field.empty() && (field.front() == '+' || field.front() == '-')) field.remove_prefix(1);
  return !field.empty() && field.find_first_not_of("0123456789") == std::string_view::npos;
}

// The first `amount` lines of `bytes`, without their line ends.
std::vector<std::string_view> firstLines(std::string_view bytes, size_t amount) {
  std::vector<std::string_view> lines;
  while (lines.size() < amount && !bytes.empty()) {
    const size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
  }
  return lines;
}

// A path line: four integer fields, each followed by a space but the last,
// which may be followed by more.
bool isPathLine(std::string_view line) {
  for (int field = 0; field < 4; ++field) {
    const size_t space = line.find(' ');
    if (!isIntegerField(line.substr(0, space))) return false;
    if (space == std::string_view::npos) return field == 3;
    line.remove_prefix(space + 1);
  }
  return true;
}

// Whether a file's first bytes begin a map: a count line, and (unless the
// file is named as a map, when a map that cannot be read is ours to say
// why) a path line after a count above 0, a count line after 0.
bool looksLikeMap(std::string_view header, bool namedAsMap) {
  const std::vector<std::string_view> lines = firstLines(header, 2);
  if (lines.empty() || !isIntegerField(lines[0])) return false;
  if (namedAsMap) return true;
  if (lines.size() < 2) return false;
  int count = 0;
  std::from_chars(lines[0].data() + (lines[0].front() == '+' ? 1 : 0), lines[0].data() + lines[0].size(),
                  count);
  return count > 0 ? isPathLine(lines[1]) : isIntegerField(lines[1]);
}

bool namedAsMap(std::string_view name) {
  return name.size() > 4 && CPLString(std::string(name.substr(name.size() - 4))).tolower() == ".map";
}

// The first bytes of the file `name`, as GDAL reads them.
std::string headerOf(const std::string& name) {
  std::string header(1024, '\0');
  VSILFILE* file = VSIFOpenL(name.c_str(), "rb");
  if (file == nullptr) return "";
  header.resize(VSIFReadL(header.data(), 1, header.size(), file));
  VSIFCloseL(file);
  return header;
}

// The map files of what GDAL opens, where it is ours: the file, or a
// folder's maps; nothing where it is not.
std::optional<std::vector<std::string>> mapFilesIfOurs(const GDALOpenInfo& info) {
  if (info.bIsDirectory == 0) {
    if (info.pabyHeader == nullptr) return std::nullopt;
    const std::string_view header(reinterpret_cast<const char*>(info.pabyHeader),
                                  static_cast<size_t>(info.nHeaderBytes));
    if (!looksLikeMap(header, namedAsMap(info.pszFilename))) return std::nullopt;
    return std::vector<std::string>{info.pszFilename};
  }
  std::vector<std::string> files = mapFilesOf({info.pszFilename}, std::nullopt);
  // A folder without a map below stands for itself.
  if (files.size() == 1 && !namedAsMap(files.front())) return std::nullopt;
  if (files.empty() || !looksLikeMap(headerOf(files.front()), true)) return std::nullopt;
  return files;
}

// What check warns of in a reading, as GDAL's warnings, a line each.
void warnAsCheckDoes(const check::FileDiagnostics& found) {
  std::string text;
  check::appendCheckText(text, found, {.source = false, .colour = false});
  for (const std::string_view line : firstLines(text, std::string_view::npos)) {
    if (!line.empty()) CPLError(CE_Warning, CPLE_AppDefined, "%s", std::string(line).c_str());
  }
}

// Every map of what GDAL opens, read once with the notes check's warnings
// are made of; a stop of the reader as a refusal with its message.
std::vector<MapInput> readMaps(const std::vector<std::string>& files) {
  std::vector<MapInput> inputs;
  for (const std::string& file : files) {
    Map map;
    std::optional<std::string> stopped;
    const check::FileDiagnostics found = check::diagnoseReading(file,
                                                                [&](ReadNotes* notes) {
                                                                  try {
                                                                    map = readMapInput(file, notes);
                                                                  } catch (const FatalStopError& stop) {
                                                                    stopped = stop.text();
                                                                    throw;
                                                                  }
                                                                },
                                                                {});
    if (stopped) throw Refusal{*stopped};
    warnAsCheckDoes(found);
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
    dataset->maps_.inputs = readMaps(*files);
    std::vector<std::vector<export_::Feature>> features = featuresByLayer(dataset->maps_);
    for (const Layer layer : export_::defaultLayers(true)) {
      dataset->layers_.push_back(std::make_unique<FeatureLayer>(
          layer, dataset->maps_, std::move(features[static_cast<size_t>(layer)])));
    }
    if (CPLFetchBool(info->papszOpenOptions, "PAIRS", false))
      dataset->layers_.push_back(std::make_unique<PairsLayer>(dataset->maps_));
    dataset->SetDescription(info->pszFilename);
    return dataset.release();
  } catch (const Refusal& refusal) {
    CPLError(CE_Failure, CPLE_OpenFailed, "%s", refusal.message.c_str());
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

OGRLayer* MapDataset::GetLayer(int index) {
  return index >= 0 && index < GetLayerCount() ? layers_[static_cast<size_t>(index)].get() : nullptr;
}

}  // namespace pondmap::gdal_driver
