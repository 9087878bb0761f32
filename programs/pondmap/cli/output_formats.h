// Which format a subcommand writes: the one --format names, or, where it
// names none, the one the -o file's extension names (pairs.tsv is TSV), as
// ogr2ogr chooses; a format the file name contradicts is refused, rather
// than one written under another's name.
#ifndef PONDMAP_OUTPUT_FORMATS_H_
#define PONDMAP_OUTPUT_FORMATS_H_

#include <cstddef>
#include <initializer_list>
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

// A subcommand's formats in one table: the name --format takes, the
// extensions of its files, and what the format is to the subcommand (its
// request's value). --format's choices, -o's extension and the request all
// read it; the first row is the default.
template <typename Value>
class FormatTable {
 public:
  struct Row {
    FormatName format;
    Value value;
  };

  FormatTable(std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
      formats_.push_back(row.format);
      values_.push_back(row.value);
    }
  }

  std::span<const FormatName> formats() const { return formats_; }

  // The name of the format that --format `given` and -o `output` choose
  // (as formatFor: the first where neither names one).
  std::string chosen(std::string_view given, const std::string& output) const {
    return formatFor(given, output, formats_, formats_.front().name);
  }

  // The value of the format named `name`; the first's for a name of none.
  Value valueOf(std::string_view name) const {
    for (size_t i = 0; i < formats_.size(); ++i) {
      if (formats_[i].name == name) return values_[i];
    }
    return values_.front();
  }

 private:
  std::vector<FormatName> formats_;
  std::vector<Value> values_;
};

}  // namespace pondmap::cli

#endif  // PONDMAP_OUTPUT_FORMATS_H_
