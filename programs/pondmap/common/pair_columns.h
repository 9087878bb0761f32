// The columns of a pair that pondmap writes (pairs, export's pairs table),
// by name and in their order, and their values: the map, path and vertex a
// pair belongs to, ponddist's trace values, and the exact geometry of the
// pair (measured by pair_measures.h).
#ifndef PONDMAP_PAIR_COLUMNS_H_
#define PONDMAP_PAIR_COLUMNS_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/pair_measures.h"

namespace pondmap {

enum class Column {
  // The default columns, in their order.
  kMap,
  kPath,
  kPond,
  kVertex,
  kX,
  kY,
  kAlpha,
  kC,
  kCinitial,
  kAinitial,
  kH,
  kHExact,
  // More, on request.
  kFile,
  kX1,
  kY1,
  kX2,
  kY2,
  kFootX,
  kFootY,
  kT,
  kDSegment,
};

inline constexpr size_t kAmountColumns = 21;

// How often a column's value changes along the pair order, which tells how
// long its text can be kept: once per map, path, pond or vertex, or per pair.
enum class ColumnScope { kMap, kPath, kPond, kVertex, kPair };

// What a column's values are: whole numbers (indices and coordinates),
// reals (NaN where there is no value), or text (the file's name).
enum class ColumnType { kWholeNumber, kReal, kText };

struct ColumnInfo {
  std::string_view name;
  Column column;
  ColumnScope scope;
  ColumnType type;
  std::string_view meaning;  // a few words, for the shells' completion
};

const ColumnInfo& infoOf(Column column);

// The present twelve, in their order: what readers of the CSV have relied on.
std::vector<Column> defaultColumns();

// Every column, in order: --columns all.
std::vector<Column> allColumns();

// The columns that `list` names, comma-separated and in its order; "all" for
// every one. Nothing for an unknown name, with `error` saying which and
// naming the known ones, or for a name given twice.
std::optional<std::vector<Column>> columnsNamed(std::string_view list, std::string& error);

// The value of a whole-number column for `pair` of the map `mapIndex`;
// nothing for the other columns. Inline, as the tables of millions of rows
// take it for every value.
inline std::optional<int64_t> wholeNumberOf(Column column, size_t mapIndex, const MapPair& pair) {
  switch (column) {
    case Column::kMap:
      return static_cast<int64_t>(mapIndex);
    case Column::kPath:
      return static_cast<int64_t>(pair.index.path);
    case Column::kPond:
      return static_cast<int64_t>(pair.index.pond);
    case Column::kVertex:
      return static_cast<int64_t>(pair.index.vertex);
    case Column::kX:
      return pair.vertex.x;
    case Column::kY:
      return pair.vertex.y;
    case Column::kX1:
      return pair.path.start.x;
    case Column::kY1:
      return pair.path.start.y;
    case Column::kX2:
      return pair.path.end.x;
    case Column::kY2:
      return pair.path.end.y;
    default:
      return std::nullopt;
  }
}

// The value of a real column (NaN where the pair has none).
inline double realOf(Column column, PairValues& values) {
  switch (column) {
    case Column::kAlpha:
      return values.measure().alpha;
    case Column::kC:
      return values.measure().c;
    case Column::kCinitial:
      return values.pair().pathLength;
    case Column::kAinitial:
      return values.measure().ainitial;
    case Column::kH:
      return values.measure().height;
    case Column::kHExact:
      return values.exact();
    case Column::kFootX:
      return values.foot().x;
    case Column::kFootY:
      return values.foot().y;
    case Column::kT:
      return values.foot().along;
    default:
      return values.segment();  // kDSegment
  }
}

}  // namespace pondmap

#endif  // PONDMAP_PAIR_COLUMNS_H_
