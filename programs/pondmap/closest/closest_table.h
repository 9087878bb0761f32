// pondmap closest as a table for data tools: a row per map (CSV or TSV),
// its columns those of --format json flattened with "_" (path_start_x),
// and a row with only index, file and error for a map passed over.
#ifndef PONDMAP_CLOSEST_TABLE_H_
#define PONDMAP_CLOSEST_TABLE_H_

#include <string>

#include "closest/closest_result.h"

namespace pondmap::closest {

enum class TableFormat { kCsv, kTsv };

// The row of column names.
void appendTableHeader(std::string& out, TableFormat format);

// The row of one map: its result, or with `input.error`, why it was passed
// over.
void appendTableRow(std::string& out, const MapResult& result, TableFormat format);
void appendSkippedRow(std::string& out, const MapInput& input, TableFormat format);

}  // namespace pondmap::closest

#endif  // PONDMAP_CLOSEST_TABLE_H_
