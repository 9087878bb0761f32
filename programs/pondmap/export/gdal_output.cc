#include "export/gdal_output.h"

#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "export/gdal_formats.h"
#include "export/gdal_layers.h"
#include "export/gdal_registry.h"
#include "lib/numbertext.h"
#include "lib/quote.h"

namespace pondmap::export_ {

namespace {

// What each format is written with so that it holds what export writes,
// then the user's -dsco and -lco, which win where they name the same.
struct CreationOptions {
  CPLStringList dataset, layer;
};

CreationOptions creationOptionsOf(const GdalFormat& format, const ExportRequest& request) {
  CreationOptions options;
  for (const auto& [name, value] : defaultsOf(format.driver).layerOptions)
    options.layer.SetNameValue(name, value);
  const auto add = [](CPLStringList& list, const std::vector<std::string>& given) {
    for (const std::string& option : given) {
      const size_t equals = option.find('=');
      list.SetNameValue(option.substr(0, equals).c_str(), option.substr(equals + 1).c_str());
    }
  };
  add(options.dataset, request.datasetOptions);
  add(options.layer, request.layerOptions);
  return options;
}

using DatasetHandle = std::unique_ptr<GDALDataset, decltype(&GDALClose)>;

DatasetHandle openDataset(const std::string& path, const GdalFormat& format, unsigned flags) {
  const char* const drivers[] = {format.driver.c_str(), defaultsOf(format.driver).alsoReadBy, nullptr};
  return {GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | flags, drivers, nullptr, nullptr), &GDALClose};
}

// A new dataset at `path`, or the one there, opened for update with the
// layers export writes removed from it.
DatasetHandle datasetFor(GDALDriver& driver, const GdalDataset& dataset, const GdalFormat& format,
                         const CPLStringList& options) {
  VSIStatBufL status;
  if (VSIStatL(dataset.path.c_str(), &status) != 0) {
    return {driver.Create(dataset.path.c_str(), 0, 0, 0, GDT_Unknown, options.List()), &GDALClose};
  }
  DatasetHandle kept = openDataset(dataset.path, format, GDAL_OF_UPDATE);
  for (int i = kept ? kept->GetLayerCount() - 1 : -1; i >= 0; --i) {
    const std::string name = kept->GetLayer(i)->GetName();
    for (const Layer layer : dataset.layers) {
      if (name == nameOf(layer) && kept->DeleteLayer(i) != OGRERR_NONE) return {nullptr, &GDALClose};
    }
  }
  return kept;
}

std::string lastMessage(std::string_view otherwise) {
  const std::string message = CPLGetLastErrorMsg();
  return message.empty() ? std::string(otherwise) : message;
}

// Read the dataset back and count each layer's features: a file cut short
// (a full disk, a file size limit) that its driver did not notice reads
// back short, or not at all.
std::optional<std::string> whyNotWhole(const GdalDataset& dataset, const GdalFormat& format,
                                       const std::vector<size_t>& written) {
  CPLErrorReset();
  DatasetHandle made = openDataset(dataset.path, format, GDAL_OF_READONLY);
  // A text format writes nothing at all for a layer without features (no
  // file, or an empty one), and an empty file is no dataset its driver
  // opens; such a layer is an empty file, which replaces an older one.
  if (!made && std::all_of(written.begin(), written.end(), [](size_t n) { return n == 0; })) {
    VSIStatBufL status;
    if (VSIStatL(dataset.path.c_str(), &status) != 0) {
      VSILFILE* created = VSIFOpenL(dataset.path.c_str(), "wb");
      if (created == nullptr || VSIFCloseL(created) != 0) return lastMessage("it cannot be made");
      return std::nullopt;
    }
    if (status.st_size == 0) return std::nullopt;
  }
  if (!made) return "it does not read back: " + lastMessage("GDAL cannot open it");
  for (size_t i = 0; i < dataset.layers.size(); ++i) {
    const std::string name(nameOf(dataset.layers[i]));
    // A file of one layer names it after itself.
    OGRLayer* layer = format.manyLayers ? made->GetLayerByName(name.c_str()) : made->GetLayer(0);
    if (layer == nullptr) return "layer " + name + " does not read back";
    const GIntBig found = layer->GetFeatureCount(TRUE);
    if (found < 0 || static_cast<size_t>(found) != written[i]) {
      return joined({"layer ", name, " reads back with ", std::to_string(found), " of its ",
                     std::to_string(written[i]), " features"});
    }
  }
  return std::nullopt;
}

// Why the maps' points, placed, are not longitude and latitude, which is
// all that `format` holds (without --crs, to reproject from); or nothing.
std::optional<std::string> whyNotLonLat(const std::vector<MapInput>& inputs, const ExportRequest& request,
                                        const GdalFormat& format) {
  if (request.crs || !defaultsOf(format.driver).lonLatOnly) return std::nullopt;
  const std::optional<PlacedPoint> past = firstPastLonLat(inputs, request.placement);
  if (!past) return std::nullopt;
  return joined({format.driver, " holds longitude and latitude alone, and the point ",
                 pointText(past->point.x, past->point.y), " of ", escaped(nameOfInput(past->input->file)),
                 " is none; place the grid with --crs (and --origin, --cell)"});
}

std::optional<std::string> writeDataset(GDALDriver& driver, const GdalDataset& dataset,
                                        const std::vector<MapInput>& inputs, const ExportRequest& request,
                                        const GdalFormat& format) {
  const CreationOptions options = creationOptionsOf(format, request);
  const SharedCrs crs = layerCrsOf(request.crs, defaultsOf(format.driver).localCrs);
  const LayerWriting writing{request.placement, crs.get(), options.layer.List(),
                             defaultsOf(format.driver).keepsNull};
  CPLErrorReset();
  DatasetHandle made = datasetFor(driver, dataset, format, options.dataset);
  if (!made) return lastMessage("GDAL cannot make it");
  std::vector<size_t> written;
  for (const Layer layer : dataset.layers) {
    std::string error;
    const std::optional<size_t> count = writeLayer(*made, layer, inputs, writing, error);
    if (!count) return joined({"layer ", nameOf(layer), ": ", error});
    written.push_back(*count);
  }
  CPLErrorReset();
  made.reset();  // closed: everything flushed
  if (CPLGetLastErrorType() >= CE_Failure) return lastMessage("GDAL could not finish it");
  return whyNotWhole(dataset, format, written);
}

}  // namespace

std::optional<std::vector<std::string>> gdalLayersIn(const std::string& path, const GdalFormat& format) {
  registerGdalDrivers();
  const DatasetHandle dataset = openDataset(path, format, GDAL_OF_READONLY);
  if (!dataset) return std::nullopt;
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(dataset->GetLayerCount()));
  for (int i = 0; i < dataset->GetLayerCount(); ++i) names.emplace_back(dataset->GetLayer(i)->GetName());
  return names;
}

std::optional<std::string> writeWithGdal(const std::vector<MapInput>& inputs, const ExportRequest& request,
                                         const GdalFormat& format, const std::vector<GdalDataset>& datasets) {
  registerGdalDrivers();
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(format.driver.c_str());
  if (driver == nullptr) return "GDAL has no driver " + format.driver;
  if (std::optional<std::string> why = whyNotLonLat(inputs, request, format)) return why;
  for (const GdalDataset& dataset : datasets) {
    if (std::optional<std::string> why = writeDataset(*driver, dataset, inputs, request, format)) return why;
  }
  return std::nullopt;
}

// Of the one type that the loader calls every module's entry as.
extern "C" [[gnu::visibility("default")]] const void* pondmapGdalPlugin() {
  static const GdalPlugin kPlugin{gdalFormatNamed, gdalFormatOfExtension, gdalFormatNames, whyNotAGdalCrs,
                                  isGeographicCrs, whyNotGdalOptions,     gdalLayersIn,    writeWithGdal};
  return &kPlugin;
}

}  // namespace pondmap::export_
