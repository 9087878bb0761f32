// Which format a subcommand writes: the one --format names, or, where it
// names none, the one the -o file's extension names (pairs.tsv is TSV), as
// ogr2ogr chooses; a format the file name contradicts is refused, rather
// than one written under another's name.
#ifndef PONDMAP_OUTPUT_FORMATS_H_
#define PONDMAP_OUTPUT_FORMATS_H_

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pondmap::cli {

struct FormatName {
  std::string_view name;                     // as --format takes it
  std::vector<std::string_view> extensions;  // of its files, with the dot
};

// `given` when not empty, else the format of `output`'s extension, else
// `fallback`. Throws CLI::ValidationError (for -o) where the extension is
// that of another format than `given`, or of a format not among `formats`
// (an extension no format of pondmap's has, such as .out, names none).
std::string formatFor(std::string_view given, const std::string& output, std::span<const FormatName> formats,
                      std::string_view fallback);

}  // namespace pondmap::cli

#endif  // PONDMAP_OUTPUT_FORMATS_H_
