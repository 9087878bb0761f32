/*
 * Flattens one map's result into a row of 29 fields and writes rows as CSV or TSV. The fill
 * functions push fields by position into a TableRowSink, so they know nothing of the output
 * format; TextRow is the sink that escapes and joins them. Their order and counts must match
 * kColumns, since no field carries its column's name.
 */
#include "closest/closest_table.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "lib/exact_geometry.h"
#include "lib/formats/csv_writer.h"
#include "lib/numbertext.h"

namespace pondmap::closest {

namespace {

using Kind = TableColumn::Kind;

// Groups in order: 3 for the map, 11 for the measured pair, 3 for why and foot, 11 for the exact
// pair, 1 for the error. A column added here needs its push in the fill functions and new counts
// in their empty calls, or later values slide under the wrong names.
constexpr TableColumn kColumns[] = {
    {Kind::kInteger, "index"},
    {Kind::kText, "file"},
    {Kind::kInteger, "pairs"},
    {Kind::kText, "text"},
    {Kind::kNumber, "distance"},
    {Kind::kInteger, "path_index"},
    {Kind::kInteger, "path_start_x"},
    {Kind::kInteger, "path_start_y"},
    {Kind::kInteger, "path_end_x"},
    {Kind::kInteger, "path_end_y"},
    {Kind::kInteger, "pond"},
    {Kind::kInteger, "vertex_index"},
    {Kind::kInteger, "vertex_at_x"},
    {Kind::kInteger, "vertex_at_y"},
    {Kind::kText, "why"},
    {Kind::kNumber, "foot_x"},
    {Kind::kNumber, "foot_y"},
    {Kind::kText, "exact_text"},
    {Kind::kNumber, "exact_distance"},
    {Kind::kInteger, "exact_path_index"},
    {Kind::kInteger, "exact_path_start_x"},
    {Kind::kInteger, "exact_path_start_y"},
    {Kind::kInteger, "exact_path_end_x"},
    {Kind::kInteger, "exact_path_end_y"},
    {Kind::kInteger, "exact_pond"},
    {Kind::kInteger, "exact_vertex_index"},
    {Kind::kInteger, "exact_vertex_at_x"},
    {Kind::kInteger, "exact_vertex_at_y"},
    {Kind::kText, "error"},
};

// A row's fields as they come, each made text as its format has it.
class TextRow : public TableRowSink {
 public:
  explicit TextRow(TableFormat format) : format_(format) {}

  // Escaping happens here, as the field arrives, so appendTo can join the fields as they are.
  void text(std::string_view value) override {
    std::string field;
    if (format_ == TableFormat::kCsv) {
      appendCsvField(field, value);
    } else {
      appendTsvField(field, value);
    }
    fields_.push_back(std::move(field));
  }
  void integer(int64_t value) override { fields_.push_back(std::to_string(value)); }
  // NaN and the largest double (no pair) as an empty field: no number.
  void number(double value) override {
    std::string field;
    // The finite check drops infinities too, and the second test is needed because the largest
    // double is itself finite.
    if (std::isfinite(value) && value != kNoPairDistance) appendShortest(field, value);
    fields_.push_back(std::move(field));
  }
  void empty(size_t amount) override { fields_.insert(fields_.end(), amount, ""); }

  // Loops over the columns, not the fields, so a row has 28 separators whatever was pushed; fields
  // beyond the last column would be dropped.
  void appendTo(std::string& out) const {
    for (size_t i = 0; i < std::size(kColumns); ++i) {
      if (i > 0) out += format_ == TableFormat::kCsv ? ',' : '\t';
      if (i < fields_.size()) out += fields_[i];
    }
    out += format_ == TableFormat::kCsv ? "\r\n" : "\n";
  }

 private:
  TableFormat format_;
  std::vector<std::string> fields_;
};

// text, distance, the path (index, start, end), the pond and the vertex
// (index, at) of a smallest distance; empty where no pair gives one.
void addPair(TableRowSink& row, const Map& map, const SmallestDistance& smallest) {
  row.text(realText(smallest.distance));
  row.number(smallest.distance);
  // Nine fields follow the text and the distance: path index, four path coordinates, pond, vertex
  // index and two vertex coordinates. The pair must not be used as an index here.
  if (!smallest.found) return row.empty(9);
  const PairIndex& pair = smallest.pair;
  const Path& path = map.paths[pair.path];
  const Coordinate& vertex = map.ponds[pair.pond].vertices[pair.vertex];
  for (const int64_t value :
       {static_cast<int64_t>(pair.path), path.start.x, path.start.y, path.end.x, path.end.y,
        static_cast<int64_t>(pair.pond), static_cast<int64_t>(pair.vertex), vertex.x, vertex.y}) {
    row.integer(value);
  }
}

// why and the foot, as --format json has them.
void addFoot(TableRowSink& row, const Map& map, const SmallestDistance& measured) {
  // Found with NaN means a pair was measured on a path without a line; not found means there was
  // no pair, which leaves why empty.
  const bool noLine = measured.found && std::isnan(measured.distance);
  if (noLine) {
    row.text("the path has length zero, so it has no line");
  } else {
    row.empty(1);
  }
  // The path is looked up only for a found pair; a null pointer stands for none and is tested
  // before hasFoot dereferences it.
  const Path* path = measured.found ? &map.paths[measured.pair.path] : nullptr;
  if (path == nullptr || !hasFoot(measured, *path)) return row.empty(2);
  const FootPoint foot = footOnLine(*path, map.ponds[measured.pair.pond].vertices[measured.pair.vertex]);
  row.number(foot.x);
  row.number(foot.y);
}

}  // namespace

std::span<const TableColumn> tableColumns() { return kColumns; }

void appendTableHeader(std::string& out, TableFormat format) {
  for (size_t i = 0; i < std::size(kColumns); ++i) {
    if (i > 0) out += format == TableFormat::kCsv ? ',' : '\t';
    out += kColumns[i].name;
  }
  out += format == TableFormat::kCsv ? "\r\n" : "\n";
}

void fillTableRow(TableRowSink& row, const MapResult& result) {
  const Map& map = result.input.map;
  row.integer(static_cast<int64_t>(result.input.index));
  row.text(nameOfInput(result.input.file));
  row.integer(static_cast<int64_t>(result.closest.amountPairs));
  addPair(row, map, result.closest.measured);
  addFoot(row, map, result.closest.measured);
  // addPair would still write the text of the distance for a result not found; here all eleven
  // fields stay empty instead.
  if (result.closest.exact.found) {
    addPair(row, map, result.closest.exact);
  } else {
    row.empty(11);
  }
  row.empty(1);  // no error
}

void fillSkippedRow(TableRowSink& row, const MapInput& input) {
  row.integer(static_cast<int64_t>(input.index));
  row.text(nameOfInput(input.file));
  // All but index, file and error: 29 - 3 = 26 empty fields, which puts the message in the last
  // column.
  row.empty(std::size(kColumns) - 3);
  row.text(input.error);
}

void appendTableRow(std::string& out, const MapResult& result, TableFormat format) {
  TextRow row(format);
  fillTableRow(row, result);
  row.appendTo(out);
}

void appendSkippedRow(std::string& out, const MapInput& input, TableFormat format) {
  TextRow row(format);
  fillSkippedRow(row, input);
  row.appendTo(out);
}

}  // namespace pondmap::closest
