#include "gdal_output.h"

#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>

#include "gdal_layers.h"
#include "numbertext.h"
#include "quote.h"
#include "stop.h"

namespace {

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return lower;
}

// ".gpkg" of "GPKG".
std::string dotted(std::string_view extension) {
  std::string text = ".";
  text += lowerCase(extension);
  return text;
}

// GDAL's drivers, registered once, its messages kept for pondmap to say.
void registerDrivers() {
  static const bool kRegistered = [] {
    GDALAllRegister();
    CPLSetErrorHandler(CPLQuietErrorHandler);
    return true;
  }();
  (void)kRegistered;
}

std::optional<GdalFormat> formatOf(GDALDriver& driver) {
  const auto capable = [&driver](const char* item) {
    const char* value = driver.GetMetadataItem(item);
    return value != nullptr && std::string_view(value) == "YES";
  };
  if (!capable(GDAL_DCAP_VECTOR) || !capable(GDAL_DCAP_CREATE)) return std::nullopt;
  GdalFormat format{driver.GetDescription(), {}, capable(GDAL_DCAP_MULTIPLE_VECTOR_LAYERS)};
  const char* extensions = driver.GetMetadataItem(GDAL_DMD_EXTENSIONS);
  std::istringstream words(extensions != nullptr ? extensions : "");
  for (std::string word; words >> word;) format.extensions.push_back(dotted(word));
  return format;
}

[[noreturn]] void failWriting(const std::string& output, std::string_view why) {
  stopPondmap(joined({"write ", escaped(output), ": ", why}));
}

// The folder part of `path`, with its slash: "" for a bare name.
std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string baseNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Where each dataset goes inside the temporary folder, and the layers in
// it: all in one, or one dataset a layer, named after it.
struct Dataset {
  std::string name;
  std::vector<Layer> layers;
};

std::vector<Dataset> datasetsOf(const ExportRequest& request, const GdalFormat& format, bool intoFolder) {
  if (!intoFolder) return {{baseNameOf(request.outputFile), request.layers}};
  std::vector<Dataset> datasets;
  for (const Layer layer : request.layers) {
    datasets.push_back(
        {joined({nameOf(layer), format.extensions.empty() ? "" : format.extensions.front()}), {layer}});
  }
  return datasets;
}

void writeDataset(GDALDriver& driver, const std::string& path, const Dataset& dataset,
                  const std::vector<MapInput>& inputs, const ExportRequest& request,
                  OGRSpatialReference* crs) {
  GDALDataset* made = driver.Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  if (made == nullptr) failWriting(request.outputFile, CPLGetLastErrorMsg());
  std::string error;
  for (const Layer layer : dataset.layers) {
    if (!writeLayer(*made, layer, inputs, request.placement, crs, error)) {
      GDALClose(made);
      failWriting(request.outputFile, joined({"layer ", nameOf(layer), ": ", error}));
    }
  }
  CPLErrorReset();
  GDALClose(made);
  if (CPLGetLastErrorType() >= CE_Failure) failWriting(request.outputFile, CPLGetLastErrorMsg());
}

// Move every file of `temporary` into `folder` (with its slash, or empty
// for the working folder), over files of the same name.
void moveInto(const std::string& temporary, const std::string& folder, const std::string& output) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(temporary, error)) {
    const std::string name = entry.path().filename().string();
    if (::rename(entry.path().c_str(), (folder + name).c_str()) != 0)
      failWriting(output, std::strerror(errno));
  }
  if (error) failWriting(output, error.message());
}

}  // namespace

std::optional<GdalFormat> gdalFormatNamed(std::string_view name) {
  registerDrivers();
  GDALDriverManager* drivers = GetGDALDriverManager();
  for (int i = 0; i < drivers->GetDriverCount(); ++i) {
    GDALDriver* driver = drivers->GetDriver(i);
    if (lowerCase(driver->GetDescription()) == lowerCase(name)) return formatOf(*driver);
  }
  return std::nullopt;
}

std::optional<GdalFormat> gdalFormatOfExtension(std::string_view extension) {
  registerDrivers();
  // The driver whose own extension it is first (.kml is KML's, before
  // LIBKML's), then any that lists it.
  std::optional<GdalFormat> listing;
  GDALDriverManager* drivers = GetGDALDriverManager();
  for (int i = 0; i < drivers->GetDriverCount(); ++i) {
    std::optional<GdalFormat> format = formatOf(*drivers->GetDriver(i));
    if (!format) continue;
    const char* own = drivers->GetDriver(i)->GetMetadataItem(GDAL_DMD_EXTENSION);
    if (own != nullptr && dotted(own) == extension) return format;
    const auto& known = format->extensions;
    if (!listing && std::find(known.begin(), known.end(), extension) != known.end()) listing = format;
  }
  return listing;
}

std::optional<std::string> whyNotACrs(const std::string& crs) {
  registerDrivers();
  OGRSpatialReference reference;
  if (reference.SetFromUserInput(crs.c_str()) == OGRERR_NONE) return std::nullopt;
  const std::string message = CPLGetLastErrorMsg();
  return message.empty() ? std::string("GDAL does not know it") : message;
}

void writeWithGdal(const std::vector<MapInput>& inputs, const ExportRequest& request,
                   const GdalFormat& format) {
  registerDrivers();
  std::unique_ptr<OGRSpatialReference> crs;
  if (request.crs) {
    crs = std::make_unique<OGRSpatialReference>();
    crs->SetFromUserInput(request.crs->c_str());
    crs->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);  // x east, y north, as the grid
  }
  // A one-layer-a-file format with several layers: a folder of them.
  const bool intoFolder = !format.manyLayers && request.layers.size() > 1;
  std::string temporary = folderOf(request.outputFile) + ".pondmap-XXXXXX";
  {
    const HeldSignals held;
    if (::mkdtemp(temporary.data()) == nullptr) failWriting(request.outputFile, std::strerror(errno));
    removeOnStop(temporary, true);
  }
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(format.driver.c_str());
  for (const Dataset& dataset : datasetsOf(request, format, intoFolder)) {
    writeDataset(*driver, temporary + "/" + dataset.name, dataset, inputs, request, crs.get());
  }
  const std::string target = intoFolder ? request.outputFile + "/" : folderOf(request.outputFile);
  if (intoFolder && ::mkdir(request.outputFile.c_str(), 0777) != 0 && errno != EEXIST) {
    failWriting(request.outputFile, std::strerror(errno));
  }
  moveInto(temporary, target, request.outputFile);
  ::rmdir(temporary.c_str());
  forgetTemporaryFile();
}

// Of the one type that the loader calls every module's entry as.
extern "C" [[gnu::visibility("default")]] const void* pondmapGdalPlugin() {
  static constexpr GdalPlugin kPlugin{gdalFormatNamed, gdalFormatOfExtension, whyNotACrs, writeWithGdal};
  return &kPlugin;
}
