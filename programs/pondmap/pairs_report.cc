#include "pairs_report.h"

#include "csv_writer.h"
#include "json_writer.h"
#include "minpath.h"

namespace {

constexpr const char* kColumns[] = {"map",   "path", "pond",     "vertex",   "x", "y",
                                    "alpha", "c",    "cinitial", "ainitial", "h", "h_exact"};

// One pair's values, in column order.
struct PairRow {
  int64_t map, path, pond, vertex;
  Coordinate at;
  VertexMeasure measure;
  double exact;
};

void appendCsvRow(std::string& out, const PairRow& row) {
  CsvWriter csv(out);
  csv.integer(row.map);
  csv.integer(row.path);
  csv.integer(row.pond);
  csv.integer(row.vertex);
  csv.integer(row.at.x);
  csv.integer(row.at.y);
  csv.number(row.measure.alpha);
  csv.number(row.measure.c);
  csv.number(row.measure.cinitial);
  csv.number(row.measure.ainitial);
  csv.number(row.measure.height);
  csv.number(row.exact);
  csv.endRecord();
}

void appendJsonRow(std::string& out, const PairRow& row) {
  JsonWriter json(out);
  json.beginObject();
  const int64_t integers[] = {row.map, row.path, row.pond, row.vertex, row.at.x, row.at.y};
  const double numbers[] = {row.measure.alpha,    row.measure.c,      row.measure.cinitial,
                            row.measure.ainitial, row.measure.height, row.exact};
  size_t column = 0;
  for (const int64_t value : integers) {
    json.key(kColumns[column++]);
    json.integer(value);
  }
  for (const double value : numbers) {
    json.key(kColumns[column++]);
    json.number(value);
  }
  json.endObject();
  out += '\n';
}

}  // namespace

void writePairs(const std::vector<MapInput>& inputs, PairsFormat format, BufferedOutput& out) {
  if (format == PairsFormat::kCsv) {
    CsvWriter header(out.text());
    for (const char* column : kColumns) header.text(column);
    header.endRecord();
  }
  PairRow row{};
  for (const MapInput& input : inputs) {
    const Map& map = input.map;
    for (const Path& path : map.paths) {
      const double length = path.start.distance(path.end);  // the same double for every vertex
      row.pond = 0;
      for (const Pond& pond : map.ponds) {
        row.vertex = 0;
        for (const Coordinate& vertex : pond.vertices) {
          row.at = vertex;
          row.measure = measureVertex(path, length, vertex);
          row.exact = exactHeight(path, vertex);
          if (format == PairsFormat::kCsv) {
            appendCsvRow(out.text(), row);
          } else {
            appendJsonRow(out.text(), row);
          }
          out.flushIfFull();
          ++row.vertex;
        }
        ++row.pond;
      }
      ++row.path;
    }
    row.path = 0;
    ++row.map;
  }
  out.flush();
}
