#include "export_command.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "gdal_plugin.h"
#include "numbertext.h"
#include "quote.h"
#include "stop.h"
#include "text_formats.h"

namespace {

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return lower;
}

// The extension of `output`'s last component, with its dot, lower case.
std::string extensionOf(const std::string& output) {
  const std::string name = output.substr(output.rfind('/') + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? "" : lowerCase(name.substr(dot));
}

// What a format is: one of export's own, or GDAL's.
struct ChosenFormat {
  std::optional<TextFormat> text{};
  std::optional<GdalFormat> gdal{};
  std::string name{};
  std::vector<std::string> extensions{};
};

// GDAL's formats, where this pondmap has them.
const GdalPlugin* gdal() {
  std::string why;
  return gdalPlugin(why);
}

std::optional<ChosenFormat> formatNamed(std::string_view name) {
  if (lowerCase(name) == "geojson") {
    return ChosenFormat{.text = TextFormat::kGeoJson, .name = "geojson", .extensions = {".geojson", ".json"}};
  }
  if (lowerCase(name) == "wkt")
    return ChosenFormat{.text = TextFormat::kWkt, .name = "wkt", .extensions = {".wkt"}};
  if (gdal() == nullptr) return std::nullopt;
  if (std::optional<GdalFormat> format = gdal()->formatNamed(name)) {
    return ChosenFormat{.gdal = format, .name = format->driver, .extensions = format->extensions};
  }
  return std::nullopt;
}

std::optional<ChosenFormat> formatOfExtension(const std::string& extension) {
  if (extension == ".geojson" || extension == ".json") return formatNamed("geojson");
  if (extension == ".wkt") return formatNamed("wkt");
  if (gdal() == nullptr) return std::nullopt;
  if (std::optional<GdalFormat> format = gdal()->formatOfExtension(extension))
    return formatNamed(format->driver);
  return std::nullopt;
}

// The format asked for, by --format or the -o file's extension, refused
// where the two disagree or neither names one.
ChosenFormat chosenFormat(const ExportRequest& request) {
  const std::string extension = request.outputFile == "-" ? "" : extensionOf(request.outputFile);
  if (request.format.empty()) {
    if (extension.empty()) return *formatNamed("geojson");
    if (std::optional<ChosenFormat> format = formatOfExtension(extension)) return *format;
    stopPondmap(
        joined({"-o ", escaped(request.outputFile), ": ", extension,
                " names no format export writes; give --format", withGdal() ? "" : " (geojson or wkt)"}));
  }
  const std::optional<ChosenFormat> format = formatNamed(request.format);
  if (!format) {
    std::string why;
    stopPondmap(
        joined({"--format ", escaped(request.format),
                gdalPlugin(why) != nullptr
                    ? ": neither geojson, wkt, nor a vector format GDAL writes (ogrinfo --formats lists them)"
                    : ": neither geojson nor wkt (" + why + ")"}));
  }
  const auto& known = format->extensions;
  if (!extension.empty() && std::find(known.begin(), known.end(), extension) == known.end()) {
    stopPondmap(joined({"-o ", escaped(request.outputFile), ": a ", extension, " file is no ", format->name,
                        " file; give the name its format's extension"}));
  }
  return *format;
}

}  // namespace

bool withGdal() { return gdal() != nullptr; }

void exportMaps(const std::vector<MapInput>& inputs, const ExportRequest& request, BufferedOutput& out) {
  const ChosenFormat format = chosenFormat(request);
  const bool pairs =
      std::find(request.layers.begin(), request.layers.end(), Layer::kPairs) != request.layers.end();
  if (format.text) {
    if (pairs)
      stopPondmap("--layers pairs: the pairs are a table, which " + format.name +
                  " cannot hold; give a "
                  "format such as GPKG, or use pondmap pairs");
    if (request.crs)
      stopPondmap("--crs: " + format.name +
                  " carries no coordinate reference system; give a "
                  "format that does, such as GPKG");
    out.sendTo(request.outputFile);
    out.write(textDocumentOf(inputs, *format.text, request.layers, request.placement));
    return out.finish();
  }
  if (request.outputFile == "-") stopPondmap(format.name + " is written to a file: give -o FILE");
  if (request.crs) {
    if (const std::optional<std::string> why = gdal()->whyNotACrs(*request.crs)) {
      stopPondmap("--crs " + escaped(*request.crs) + ": " + *why);
    }
  }
  if (!format.gdal->manyLayers && request.layers.size() > 1 && !extensionOf(request.outputFile).empty()) {
    stopPondmap(
        joined({format.name, " holds one layer a file: give -o a folder for the ",
                std::to_string(request.layers.size()), " layers (a file each), or one layer with --layers"}));
  }
  gdal()->write(inputs, request, *format.gdal);
}
