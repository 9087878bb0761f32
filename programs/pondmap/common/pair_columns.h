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

#include "pair_measures.h"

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

// "map,path,...": every column name, for messages and help.
std::string knownColumnNames();

// The value of a whole-number column for `pair` of the map `mapIndex`;
// nothing for the other columns.
std::optional<int64_t> wholeNumberOf(Column column, size_t mapIndex, const MapPair& pair);

// The value of a real column (NaN where the pair has none).
double realOf(Column column, PairValues& values);

#endif  // PONDMAP_PAIR_COLUMNS_H_
