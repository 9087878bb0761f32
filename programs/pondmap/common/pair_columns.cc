/*
 * Holds one constant table of columns and answers questions about it: what a column is, which are
 * written by default, and which ones a comma-separated list asks for. Lookup by enum indexes the
 * table directly, while lookup by name scans it, so the table's row order carries meaning for both
 * the defaults and the index. Nothing here changes after compilation, so the functions share no
 * mutable state and can be called in any order.
 */
#include "common/pair_columns.h"

#include <algorithm>
#include <iterator>

#include "common/text_split.h"
#include "lib/numbertext.h"
#include "lib/quote.h"

namespace pondmap {

namespace {

// Row i must describe the Column whose enum value is i, because infoOf() indexes by that value. A
// new column therefore goes at the same position here and in the enum.
constexpr ColumnInfo kColumns[] = {
    {"map", Column::kMap, ColumnScope::kMap, ColumnType::kWholeNumber, "the map's number, from 0"},
    {"path", Column::kPath, ColumnScope::kPath, ColumnType::kWholeNumber, "the path's number in its map"},
    {"pond", Column::kPond, ColumnScope::kPond, ColumnType::kWholeNumber, "the pond's number in its map"},
    {"vertex", Column::kVertex, ColumnScope::kVertex, ColumnType::kWholeNumber,
     "the vertex's number in its pond"},
    {"x", Column::kX, ColumnScope::kVertex, ColumnType::kWholeNumber, "the vertex's x"},
    {"y", Column::kY, ColumnScope::kVertex, ColumnType::kWholeNumber, "the vertex's y"},
    {"alpha", Column::kAlpha, ColumnScope::kPair, ColumnType::kReal, "alpha of ponddist's trace line"},
    {"c", Column::kC, ColumnScope::kPair, ColumnType::kReal, "c of ponddist's trace line"},
    {"cinitial", Column::kCinitial, ColumnScope::kPath, ColumnType::kReal,
     "cinitial of ponddist's trace line"},
    {"ainitial", Column::kAinitial, ColumnScope::kPair, ColumnType::kReal,
     "ainitial of ponddist's trace line"},
    {"h", Column::kH, ColumnScope::kPair, ColumnType::kReal, "the height, as ponddist's trace line has it"},
    {"h_exact", Column::kHExact, ColumnScope::kPair, ColumnType::kReal, "the exact height"},
    {"file", Column::kFile, ColumnScope::kMap, ColumnType::kText, "the map's file"},
    {"x1", Column::kX1, ColumnScope::kPath, ColumnType::kWholeNumber, "the path's start x"},
    {"y1", Column::kY1, ColumnScope::kPath, ColumnType::kWholeNumber, "the path's start y"},
    {"x2", Column::kX2, ColumnScope::kPath, ColumnType::kWholeNumber, "the path's end x"},
    {"y2", Column::kY2, ColumnScope::kPath, ColumnType::kWholeNumber, "the path's end y"},
    {"foot_x", Column::kFootX, ColumnScope::kPair, ColumnType::kReal, "the foot of the perpendicular, x"},
    {"foot_y", Column::kFootY, ColumnScope::kPair, ColumnType::kReal, "the foot of the perpendicular, y"},
    {"t", Column::kT, ColumnScope::kPair, ColumnType::kReal,
     "where the foot falls along the path: 0 at the start, 1 at the end"},
    {"d_segment", Column::kDSegment, ColumnScope::kPair, ColumnType::kReal, "the distance to the segment"},
};
// The defaults are the first twelve rows, "map" to "h_exact"; "file", at index 12, is the first
// one left out. A row inserted before it would shift the default output.
constexpr size_t kAmountDefault = 12;
// This catches a row added or dropped without its count, but not two rows swapped.
static_assert(std::size(kColumns) == kAmountColumns);

}  // namespace

const ColumnInfo& infoOf(Column column) { return kColumns[static_cast<size_t>(column)]; }

std::vector<Column> defaultColumns() {
  std::vector<Column> columns;
  for (size_t i = 0; i < kAmountDefault; ++i) columns.push_back(kColumns[i].column);
  return columns;
}

std::vector<Column> allColumns() {
  std::vector<Column> columns;
  for (const ColumnInfo& info : kColumns) columns.push_back(info.column);
  return columns;
}

namespace {

// "map,path,...": every column name, for messages and help.
std::string knownColumnNames() {
  std::string names;
  for (const ColumnInfo& info : kColumns) {
    if (!names.empty()) names += ',';
    names += info.name;
  }
  return names;
}

}  // namespace

// The result keeps the order of the list, not of the table: "y,x" gives kY, then kX. `error` is
// written only on failure, so test the result rather than the text.
std::optional<std::vector<Column>> columnsNamed(std::string_view list, std::string& error) {
  std::vector<Column> columns;
  // "all" counts only as the whole list. In "x,all" it is looked up like any other name, and
  // refused.
  if (list == "all") return allColumns();
  for (const std::string_view name : commaItemsOf(list)) {
    const auto* found = std::find_if(std::begin(kColumns), std::end(kColumns),
                                     [&](const ColumnInfo& info) { return info.name == name; });
    if (found == std::end(kColumns)) {
      error = joined({quoted(name), " is no column; the columns are ", knownColumnNames(), ", or all"});
      return std::nullopt;
    }
    // A record cannot hold one name twice (JSON would have a duplicate key).
    if (std::find(columns.begin(), columns.end(), found->column) != columns.end()) {
      error = joined({quoted(name), " is given twice"});
      return std::nullopt;
    }
    // Reached only by a known name not yet taken, so the result never exceeds kAmountColumns
    // entries.
    columns.push_back(found->column);
  }
  return columns;
}

}  // namespace pondmap
