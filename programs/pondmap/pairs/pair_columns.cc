/*
 * Keeps one table of columns and answers from it by enumerator, by name, for the default set and
 * for the list of known names. The table's order matters: infoOf indexes it by the enumerator's
 * value, and the defaults are its leading entries. A new column therefore needs the same position
 * here and in Column, and a larger kAmountColumns.
 */
#include "pair_columns.h"

#include <algorithm>
#include <iterator>

#include "numbertext.h"
#include "quote.h"

namespace {

// Column::kFile has the value 12, and "file" is the entry at index 12. The static_assert below
// compares only the count, so two swapped entries would compile and give wrong names and scopes.
constexpr ColumnInfo kColumns[] = {
    {"map", Column::kMap, ColumnScope::kMap},
    {"path", Column::kPath, ColumnScope::kPath},
    {"pond", Column::kPond, ColumnScope::kPond},
    {"vertex", Column::kVertex, ColumnScope::kVertex},
    {"x", Column::kX, ColumnScope::kVertex},
    {"y", Column::kY, ColumnScope::kVertex},
    {"alpha", Column::kAlpha, ColumnScope::kPair},
    {"c", Column::kC, ColumnScope::kPair},
    {"cinitial", Column::kCinitial, ColumnScope::kPath},
    {"ainitial", Column::kAinitial, ColumnScope::kPair},
    {"h", Column::kH, ColumnScope::kPair},
    {"h_exact", Column::kHExact, ColumnScope::kPair},
    {"file", Column::kFile, ColumnScope::kMap},
    {"x1", Column::kX1, ColumnScope::kPath},
    {"y1", Column::kY1, ColumnScope::kPath},
    {"x2", Column::kX2, ColumnScope::kPath},
    {"y2", Column::kY2, ColumnScope::kPath},
    {"foot_x", Column::kFootX, ColumnScope::kPair},
    {"foot_y", Column::kFootY, ColumnScope::kPair},
    {"t", Column::kT, ColumnScope::kPair},
    {"d_segment", Column::kDSegment, ColumnScope::kPair},
};
// Covers "map" to "h_exact"; an entry inserted among these would change the default output.
constexpr size_t kAmountDefault = 12;
static_assert(std::size(kColumns) == kAmountColumns);

}  // namespace

const ColumnInfo& infoOf(Column column) { return kColumns[static_cast<size_t>(column)]; }

std::vector<Column> defaultColumns() {
  std::vector<Column> columns;
  for (size_t i = 0; i < kAmountDefault; ++i) columns.push_back(kColumns[i].column);
  return columns;
}

std::string knownColumnNames() {
  std::string names;
  for (const ColumnInfo& info : kColumns) {
    if (!names.empty()) names += ',';
    names += info.name;
  }
  return names;
}

std::optional<std::vector<Column>> columnsNamed(std::string_view list, std::string& error) {
  std::vector<Column> columns;
  // Recognised only as the whole list: in "x,all" the second name is looked up as a column and
  // refused.
  if (list == "all") {
    for (const ColumnInfo& info : kColumns) columns.push_back(info.column);
    return columns;
  }
  // The `<=` gives a trailing comma or an empty list one more round with an empty name, which is
  // refused. For "x," that round starts at 2, the list's size.
  for (size_t start = 0; start <= list.size();) {
    const size_t end = std::min(list.find(',', start), list.size());
    const std::string_view name = list.substr(start, end - start);
    const auto* found = std::find_if(std::begin(kColumns), std::end(kColumns),
                                     [&](const ColumnInfo& info) { return info.name == name; });
    if (found == std::end(kColumns)) {
      error = joined({quoted(name), " is no column; the columns are ", knownColumnNames(), ", or all"});
      return std::nullopt;
    }
    // Repeats are kept: "x,x" gives the column twice.
    columns.push_back(found->column);
    start = end + 1;
  }
  return columns;
}
