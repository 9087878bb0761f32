// A placement as people write it: --origin and --cell on the command line,
// ORIGIN= and CELL= among the GDAL driver's open options, read alike.
#ifndef PONDMAP_EXPORT_PLACEMENT_TEXT_H_
#define PONDMAP_EXPORT_PLACEMENT_TEXT_H_

#include <optional>
#include <string_view>
#include <utility>

namespace pondmap::export_ {

// A size of a grid unit: a finite number above 0, or nothing.
std::optional<double> cellSizeOf(std::string_view text);

// Two finite numbers, X,Y (subnormal ones too), or nothing.
std::optional<std::pair<double, double>> coordinatePairOf(std::string_view text);

}  // namespace pondmap::export_

#endif  // PONDMAP_EXPORT_PLACEMENT_TEXT_H_
