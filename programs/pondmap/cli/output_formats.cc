/*
 * Settles a format's name from three sources in order: the name given, the output file's
 * extension, the fallback. formatFor looks the extension up twice, among the caller's formats and
 * among all known extensions, so that it can tell a format this caller does not write from an
 * extension that names none. A contradiction is thrown as a validation error for -o, before any
 * name is returned.
 */
#include "cli/output_formats.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>

#include "common/output_target.h"
#include "lib/numbertext.h"
#include "lib/quote.h"

namespace pondmap::cli {

namespace {

// The extensions that name a format of some subcommand, and which: a file
// named so is that format's, whichever subcommand writes it.
constexpr std::pair<std::string_view, std::string_view> kKnownExtensions[] = {
    {".csv", "csv"},         {".tsv", "tsv"},
    {".json", "json"},       {".jsonl", "jsonl"},
    {".ndjson", "jsonl"},    {".sarif", "sarif"},
    {".svg", "svg"},         {".png", "png"},
    {".pdf", "pdf"},         {".html", "html"},
    {".geojson", "geojson"}, {".wkt", "wkt"},
    {".gpkg", "GPKG"},       {".shp", "ESRI Shapefile"},
    {".fgb", "FlatGeobuf"},  {".kml", "KML"},
};

const FormatName* formatWithExtension(std::span<const FormatName> formats, std::string_view extension) {
  for (const FormatName& format : formats) {
    if (std::find(format.extensions.begin(), format.extensions.end(), extension) != format.extensions.end()) {
      // Points into the caller's span, so it holds only as long as those formats do.
      return &format;
    }
  }
  return nullptr;
}

std::string_view knownFormatOf(std::string_view extension) {
  for (const auto& [known, format] : kKnownExtensions) {
    if (known == extension) return format;
  }
  return {};
}

}  // namespace

std::string formatFor(std::string_view given, const std::string& output, std::span<const FormatName> formats,
                      std::string_view fallback) {
  const std::string extension = output == "-" ? "" : extensionOf(output);
  const FormatName* byExtension = formatWithExtension(formats, extension);
  const std::string_view known = knownFormatOf(extension);
  if (!given.empty()) {
    // With --format csv, pairs.tsv is refused by the first test where TSV is among `formats` and
    // by the second where it is not; pairs.out passes both. `given` itself is not looked up in
    // `formats`.
    if ((byExtension != nullptr && byExtension->name != given) ||
        (byExtension == nullptr && !known.empty())) {
      throw CLI::ValidationError(
          "-o", joined({escaped(output), " names a ", byExtension != nullptr ? byExtension->name : known,
                        " file, but --format is ", given, "; give the name its own format's extension"}));
    }
    return std::string(given);
  }
  if (byExtension != nullptr) return std::string(byExtension->name);
  // Reached only when no format was given and the extension belongs to one outside `formats`, such
  // as .png for a subcommand that writes tables.
  if (!known.empty()) {
    std::string names;
    for (const FormatName& format : formats) {
      if (!names.empty()) names += ", ";
      names += format.name;
    }
    throw CLI::ValidationError("-o", joined({escaped(output), " names a ", known,
                                             " file, which this writes none of (", names, ")"}));
  }
  return std::string(fallback);
}

}  // namespace pondmap::cli
