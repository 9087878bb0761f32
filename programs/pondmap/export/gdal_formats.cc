// The formats export writes through GDAL: those that hold every layer as
// written, each tested by writing and reading back. Others GDAL has are
// refused: CSV without its WKT column dropped every geometry, Memory wrote
// nothing, LIBKML took minutes and gigabytes for a few thousand pairs, and
// MapInfo keeps coordinates on an integer grid of its bounds, so that they
// do not read back as written.
#include "export/gdal_formats.h"

#include <cpl_minixml.h>
#include <gdal_priv.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "export/gdal_registry.h"

namespace pondmap::export_ {

namespace {

struct KnownFormat {
  const char* driver;
  bool updatable;
  bool holdsTables;
  std::vector<std::string> companions;
  FormatDefaults defaults;
};

// What each format needs beyond GDAL's defaults: CSV drops every geometry
// without its WKT column and quotes whole numbers unless told; GeoJSONSeq
// and KML hold WGS 84 alone, and GeoJSONSeq keeps 7 decimals of a
// coordinate unless asked for its digits; a Shapefile says its encoding.
const KnownFormat kKnownFormats[] = {
    {"GPKG", true, true, {}, {}},
    {"SQLite", true, true, {}, {}},
    {"FlatGeobuf", false, false, {}, {.keepsNull = false}},
    {"ESRI Shapefile",
     false,
     false,
     {".shx", ".dbf", ".prj", ".cpg", ".qix", ".sbn", ".sbx", ".shp.xml"},
     {.layerOptions = {{"ENCODING", "UTF-8"}}}},
    {"GeoJSONSeq",
     false,
     true,
     {},
     {.layerOptions = {{"COORDINATE_PRECISION", "17"}, {"SIGNIFICANT_FIGURES", "17"}},
      .localCrs = false,
      .alsoReadBy = "GeoJSON"}},
    {"KML", false, false, {}, {.localCrs = false, .lonLatOnly = true, .keepsNull = false}},
    {"GML", false, true, {".xsd", ".gfs"}, {}},
    {"CSV",
     false,
     true,
     {".csvt", ".prj"},
     {.layerOptions = {{"GEOMETRY", "AS_WKT"}, {"CREATE_CSVT", "YES"}, {"STRING_QUOTING", "IF_NEEDED"}}}},
};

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

// The extensions of `driver`'s files, its own first.
std::vector<std::string> extensionsOf(GDALDriver& driver) {
  std::vector<std::string> extensions;
  if (const char* own = driver.GetMetadataItem(GDAL_DMD_EXTENSION); own != nullptr && *own != '\0')
    extensions.push_back(dotted(own));
  const char* listed = driver.GetMetadataItem(GDAL_DMD_EXTENSIONS);
  std::istringstream words(listed != nullptr ? listed : "");
  for (std::string word; words >> word;) {
    if (std::find(extensions.begin(), extensions.end(), dotted(word)) == extensions.end())
      extensions.push_back(dotted(word));
  }
  return extensions;
}

std::optional<GdalFormat> formatOf(const KnownFormat& known) {
  registerGdalDrivers();
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(known.driver);
  if (driver == nullptr || driver->GetMetadataItem(GDAL_DCAP_CREATE) == nullptr) return std::nullopt;
  const char* many = driver->GetMetadataItem(GDAL_DCAP_MULTIPLE_VECTOR_LAYERS);
  return GdalFormat{known.driver,    extensionsOf(*driver), many != nullptr && EQUAL(many, "YES"),
                    known.updatable, known.holdsTables,     known.companions};
}

// The names of the creation options `format`'s driver takes.
std::vector<std::string> optionNamesOf(const GdalFormat& format, bool forLayers) {
  registerGdalDrivers();
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(format.driver.c_str());
  const char* list =
      driver->GetMetadataItem(forLayers ? GDAL_DS_LAYER_CREATIONOPTIONLIST : GDAL_DMD_CREATIONOPTIONLIST);
  std::vector<std::string> names;
  CPLXMLNode* root = list != nullptr ? CPLParseXMLString(list) : nullptr;
  for (const CPLXMLNode* node = root != nullptr ? root->psChild : nullptr; node != nullptr;
       node = node->psNext) {
    const char* name = node->eType == CXT_Element ? CPLGetXMLValue(node, "name", nullptr) : nullptr;
    if (name != nullptr) names.emplace_back(name);
  }
  if (root != nullptr) CPLDestroyXMLNode(root);
  return names;
}

std::string joinedNames(std::string text, const std::vector<std::string>& names) {
  if (names.empty()) return text + "none";
  for (size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : ", ") + names[i];
  return text;
}

}  // namespace

FormatDefaults defaultsOf(std::string_view driver) {
  for (const KnownFormat& known : kKnownFormats) {
    if (known.driver == driver) return known.defaults;
  }
  return {};
}

std::optional<GdalFormat> gdalFormatNamed(std::string_view name) {
  for (const KnownFormat& known : kKnownFormats) {
    if (lowerCase(known.driver) == lowerCase(name)) return formatOf(known);
  }
  return std::nullopt;
}

std::optional<GdalFormat> gdalFormatOfExtension(std::string_view extension) {
  for (const KnownFormat& known : kKnownFormats) {
    std::optional<GdalFormat> format = formatOf(known);
    if (format && std::find(format->extensions.begin(), format->extensions.end(), extension) !=
                      format->extensions.end()) {
      return format;
    }
  }
  return std::nullopt;
}

std::vector<std::string> gdalFormatNames() {
  std::vector<std::string> names;
  for (const KnownFormat& known : kKnownFormats) {
    if (formatOf(known)) names.emplace_back(known.driver);
  }
  return names;
}

std::optional<std::string> whyNotGdalOptions(const GdalFormat& format,
                                             const std::vector<std::string>& options, bool forLayers) {
  const std::vector<std::string> known = optionNamesOf(format, forLayers);
  for (const std::string& option : options) {
    const size_t equals = option.find('=');
    if (equals == std::string::npos || equals == 0) return option + " is not NAME=VALUE";
    const std::string name = lowerCase(option.substr(0, equals));
    const auto same = [&name](const std::string& knownName) { return lowerCase(knownName) == name; };
    if (std::none_of(known.begin(), known.end(), same)) {
      return joinedNames(option.substr(0, equals) + " is no " + (forLayers ? "layer" : "dataset") +
                             " creation option of " + format.driver + "; it has ",
                         known);
    }
  }
  return std::nullopt;
}

}  // namespace pondmap::export_
