#include "closest/closest_table.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "lib/exact_geometry.h"
#include "lib/formats/csv_writer.h"
#include "lib/numbertext.h"

namespace pondmap::closest {

namespace {

constexpr std::string_view kColumns[] = {"index",
                                         "file",
                                         "pairs",
                                         "text",
                                         "distance",
                                         "path_index",
                                         "path_start_x",
                                         "path_start_y",
                                         "path_end_x",
                                         "path_end_y",
                                         "pond",
                                         "vertex_index",
                                         "vertex_at_x",
                                         "vertex_at_y",
                                         "why",
                                         "foot_x",
                                         "foot_y",
                                         "exact_text",
                                         "exact_distance",
                                         "exact_path_index",
                                         "exact_path_start_x",
                                         "exact_path_start_y",
                                         "exact_path_end_x",
                                         "exact_path_end_y",
                                         "exact_pond",
                                         "exact_vertex_index",
                                         "exact_vertex_at_x",
                                         "exact_vertex_at_y",
                                         "error"};

// A row's fields as they come, each made text as its format has it.
class Row {
 public:
  explicit Row(TableFormat format) : format_(format) {}

  void text(std::string_view value) {
    std::string field;
    if (format_ == TableFormat::kCsv) {
      appendCsvField(field, value);
    } else {
      appendTsvField(field, value);
    }
    fields_.push_back(std::move(field));
  }
  void integer(int64_t value) { fields_.push_back(std::to_string(value)); }
  // NaN and the largest double (no pair) as an empty field: no number.
  void number(double value) {
    std::string field;
    if (std::isfinite(value) && value != kNoPairDistance) appendShortest(field, value);
    fields_.push_back(std::move(field));
  }
  void empty(size_t amount = 1) { fields_.insert(fields_.end(), amount, ""); }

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
void addPair(Row& row, const Map& map, const SmallestDistance& smallest) {
  row.text(realText(smallest.distance));
  row.number(smallest.distance);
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
void addFoot(Row& row, const Map& map, const SmallestDistance& measured) {
  const bool noLine = measured.found && std::isnan(measured.distance);
  if (noLine) {
    row.text("the path has length zero, so it has no line");
  } else {
    row.empty();
  }
  const Path* path = measured.found ? &map.paths[measured.pair.path] : nullptr;
  if (path == nullptr || !hasFoot(measured, *path)) return row.empty(2);
  const FootPoint foot = footOnLine(*path, map.ponds[measured.pair.pond].vertices[measured.pair.vertex]);
  row.number(foot.x);
  row.number(foot.y);
}

}  // namespace

void appendTableHeader(std::string& out, TableFormat format) {
  for (size_t i = 0; i < std::size(kColumns); ++i) {
    if (i > 0) out += format == TableFormat::kCsv ? ',' : '\t';
    out += kColumns[i];
  }
  out += format == TableFormat::kCsv ? "\r\n" : "\n";
}

void appendTableRow(std::string& out, const MapResult& result, TableFormat format) {
  const Map& map = result.input.map;
  Row row(format);
  row.integer(static_cast<int64_t>(result.input.index));
  row.text(nameOfInput(result.input.file));
  row.integer(static_cast<int64_t>(result.closest.amountPairs));
  addPair(row, map, result.closest.measured);
  addFoot(row, map, result.closest.measured);
  if (result.closest.exact.found) {
    addPair(row, map, result.closest.exact);
  } else {
    row.empty(11);
  }
  row.empty();  // no error
  row.appendTo(out);
}

void appendSkippedRow(std::string& out, const MapInput& input, TableFormat format) {
  Row row(format);
  row.integer(static_cast<int64_t>(input.index));
  row.text(nameOfInput(input.file));
  row.empty(std::size(kColumns) - 3);
  row.text(input.error);
  row.appendTo(out);
}

}  // namespace pondmap::closest
