// pondmap closest as a table for data tools: a row per map (CSV or TSV),
// its columns those of --format json flattened with "_" (path_start_x),
// and a row with only index, file and error for a map passed over.
#ifndef PONDMAP_CLOSEST_TABLE_H_
#define PONDMAP_CLOSEST_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "closest/closest_result.h"

namespace pondmap::closest {

enum class TableFormat { kCsv, kTsv };

// A column of the table: its name, and what its fields are.
struct TableColumn {
  enum class Kind { kText, kInteger, kNumber } kind;
  std::string_view name;
};

// The columns, in order.
std::span<const TableColumn> tableColumns();

// A row of the table, field by field in the columns' order, as a sink takes
// them: as text (CSV, TSV) or as typed values (the Python module's columns).
class TableRowSink {
 public:
  virtual ~TableRowSink() = default;
  virtual void text(std::string_view value) = 0;
  virtual void integer(int64_t value) = 0;
  // NaN and the largest double (no pair) stand for no number.
  virtual void number(double value) = 0;
  // `amount` fields without a value.
  virtual void empty(size_t amount) = 0;
};

// The fields of one map's row, or of a map passed over (index, file and
// error alone), into `row`.
void fillTableRow(TableRowSink& row, const MapResult& result);
void fillSkippedRow(TableRowSink& row, const MapInput& input);

// The row of column names.
void appendTableHeader(std::string& out, TableFormat format);

// The row of one map: its result, or with `input.error`, why it was passed
// over.
void appendTableRow(std::string& out, const MapResult& result, TableFormat format);
void appendSkippedRow(std::string& out, const MapInput& input, TableFormat format);

}  // namespace pondmap::closest

#endif  // PONDMAP_CLOSEST_TABLE_H_
