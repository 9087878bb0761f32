/*
 * Picks the one format an export is written in and hands the maps to its writer. exportMaps checks
 * the placement, then chosenFormat settles the format from --format or else from the output file's
 * extension. Both ways end in formatNamed, which tries the table of own formats before it asks the
 * GDAL plugin. A result with `text` set goes through writeOwnFormat to the buffered output, and
 * one without goes to exportWithGdal. Requests that the chosen own format cannot hold are thrown
 * before its output is opened.
 */
#include "export/export_command.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "common/failure.h"
#include "export/dataset_files.h"
#include "export/gdal_export.h"
#include "export/gdal_plugin.h"
#include "export/text_formats.h"
#include "lib/numbertext.h"
#include "lib/quote.h"

namespace pondmap::export_ {

namespace {

// The cast to unsigned char matters: tolower is undefined for the negative values a plain char can
// hold for bytes above 127.
std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return lower;
}

// What a format is: one of export's own, or GDAL's.
struct ChosenFormat {
  // formatNamed sets exactly one of `text` and `gdal`; exportMaps tests `text` and otherwise
  // dereferences `gdal` unchecked.
  std::optional<TextFormat> text{};
  std::optional<GdalFormat> gdal{};
  std::string name{};
  std::vector<std::string> extensions{};
};

// export's own formats, written without GDAL: their names, as --format
// takes them (case aside), and the extensions that name them, the first
// its own.
struct OwnFormat {
  TextFormat text;
  std::string_view name;
  std::vector<std::string> extensions;
};
// The first entry is the default where nothing names a format. Names here must be lower case,
// since formatNamed lowers only what the user typed.
const OwnFormat kOwnFormats[] = {
    {TextFormat::kGeoJson, "geojson", {".geojson", ".json"}},
    {TextFormat::kWkt, "wkt", {".wkt"}},
};

// "geojson or wkt", "geojson, wkt, ": the own formats' names, for messages.
std::string ownFormatNames(std::string_view between, std::string_view last) {
  std::string names;
  // With two entries only `last` appears, so (", ", " nor ") gives "geojson nor wkt"; `between`
  // would come in with a third.
  for (size_t i = 0; i < std::size(kOwnFormats); ++i)
    names.append(i == 0 ? "" : i + 1 == std::size(kOwnFormats) ? last : between).append(kOwnFormats[i].name);
  return names;
}

// GDAL's formats, where this pondmap has them.
const GdalPlugin* gdal() {
  std::string why;
  return gdalPlugin(why);
}

// Own formats win over a GDAL driver of the same name, so "GeoJSON" gives export's own writer and
// never loads the plugin.
std::optional<ChosenFormat> formatNamed(std::string_view name) {
  for (const OwnFormat& own : kOwnFormats) {
    if (lowerCase(name) == own.name)
      return ChosenFormat{.text = own.text, .name = std::string(own.name), .extensions = own.extensions};
  }
  if (gdal() == nullptr) return std::nullopt;
  if (std::optional<GdalFormat> format = gdal()->formatNamed(name)) {
    return ChosenFormat{.gdal = format, .name = format->driver, .extensions = format->extensions};
  }
  return std::nullopt;
}

// The extension is compared as given, with its dot. The match goes back through formatNamed, so a
// format is built in one place only.
std::optional<ChosenFormat> formatOfExtension(const std::string& extension) {
  for (const OwnFormat& own : kOwnFormats) {
    if (std::find(own.extensions.begin(), own.extensions.end(), extension) != own.extensions.end())
      return formatNamed(own.name);
  }
  if (gdal() == nullptr) return std::nullopt;
  if (std::optional<GdalFormat> format = gdal()->formatOfExtension(extension))
    return formatNamed(format->driver);
  return std::nullopt;
}

// Why GDAL's formats are not there, for a message: empty where they are.
std::string whyNoGdal() {
  std::string why;
  return gdalPlugin(why) != nullptr ? "" : why;
}

// GDAL's formats that export writes, for a message.
std::string gdalFormatList() {
  // Call only where withGdal() holds: the plugin pointer is dereferenced unchecked.
  std::string list;
  for (const std::string& name : gdal()->formatNames()) list += (list.empty() ? "" : ", ") + name;
  return list;
}

ChosenFormat formatOfOutputFile(const ExportRequest& request, const std::string& extension) {
  // The optional has a value here, as the name comes from the table that formatNamed searches
  // first.
  if (extension.empty()) return *formatNamed(kOwnFormats[0].name);  // GeoJSON, where no name says otherwise
  if (std::optional<ChosenFormat> format = formatOfExtension(extension)) return *format;
  throw PondmapFailure(joined(
      {"-o ", escaped(request.outputFile), ": ", extension, " names no format export writes; give --format",
       withGdal() ? "" : " (" + ownFormatNames(", ", " or ") + "; " + whyNoGdal() + ")"}));
}

// The format asked for, by --format or the -o file's extension, refused
// where the two disagree or neither names one.
ChosenFormat chosenFormat(const ExportRequest& request) {
  // Standard output counts as having no extension, so it gets the default format, and with
  // --format there is nothing to contradict.
  const std::string extension = request.outputFile == "-" ? "" : extensionOf(request.outputFile);
  if (request.format.empty()) return formatOfOutputFile(request, extension);
  const std::optional<ChosenFormat> format = formatNamed(request.format);
  if (!format) {
    throw PondmapFailure(
        joined({"--format ", escaped(request.format),
                withGdal() ? ": none of " + ownFormatNames(", ", ", ") + ", " + gdalFormatList()
                           : ": neither " + ownFormatNames(", ", " nor ") + " (" + whyNoGdal() + ")"}));
  }
  const auto& known = format->extensions;
  // A folder's name is not held against the format, nor is a file name without an extension. With
  // --format wkt, lake.json is refused, while --format geojson takes it.
  if (!request.intoFolder && !extension.empty() &&
      std::find(known.begin(), known.end(), extension) == known.end()) {
    throw PondmapFailure(joined({"-o ", escaped(request.outputFile), ": a ", extension, " file is no ",
                                 format->name, " file; give the name its format's extension"}));
  }
  return *format;
}

// What only GDAL's formats take, refused for the own ones.
void refuseGdalOptions(const ExportRequest& request, const std::string& format) {
  if (request.crs) {
    throw PondmapFailure("--crs: " + format +
                         " carries no coordinate reference system; give a format that does, such as GPKG");
  }
  // Where --update comes together with creation options, the message names --update alone.
  if (request.update || !request.datasetOptions.empty() || !request.layerOptions.empty()) {
    throw PondmapFailure(joined(
        {request.update ? "--update goes" : "--dsco and --lco go", " with GDAL's formats, not ", format}));
  }
  if (request.intoFolder) {
    throw PondmapFailure(
        joined({"-o ", escaped(request.outputFile), "/: ", format, " is one document, not a folder"}));
  }
}

void writeOwnFormat(const std::vector<MapInput>& inputs, const ExportRequest& request,
                    const ChosenFormat& format, BufferedOutput& out) {
  const bool pairs =
      std::find(request.layers.begin(), request.layers.end(), Layer::kPairs) != request.layers.end();
  if (pairs) {
    throw PondmapFailure("--layers pairs: the pairs are a table, which " + format.name +
                         " cannot hold; give a format such as GPKG, or use pondmap pairs");
  }
  refuseGdalOptions(request, format.name);
  // Opened only after the refusals above, so that a refused request leaves the output file
  // untouched.
  out.sendTo(request.outputFile);
  out.writePiece(textDocumentOf(inputs, *format.text, request.layers, request.placement));
  out.finish();
}

}  // namespace

bool withGdal() { return gdal() != nullptr; }

void exportMaps(const std::vector<MapInput>& inputs, const ExportRequest& request, BufferedOutput& out,
                Report& report) {
  if (const std::optional<std::string> why = unplaceable(request.placement))
    throw PondmapFailure("--origin and --cell place " + *why);
  const ChosenFormat format = chosenFormat(request);
  if (format.text) return writeOwnFormat(inputs, request, format, out);
  // Without `text` the format came from the plugin, so `format.gdal` is set.
  exportWithGdal(inputs, request, *gdal(), *format.gdal, report);
}

std::vector<std::string> formatNames() {
  std::vector<std::string> names;
  for (const OwnFormat& own : kOwnFormats) names.emplace_back(own.name);
  if (withGdal()) {
    for (std::string& name : gdal()->formatNames()) names.push_back(std::move(name));
  }
  return names;
}

}  // namespace pondmap::export_
