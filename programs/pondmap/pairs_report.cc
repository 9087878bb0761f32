/*
 * Writes one row for each pair of a path and a pond vertex, as CSV under a header row or as JSON
 * Lines. writePairs picks the writer; both walk the maps, then paths, ponds and vertices in the
 * same nesting, take their values from measureVertex and exactHeight, and append to the output's
 * text, which is flushed as it fills and once more at the end. The CSV side copies ready-made
 * fields where values repeat, while the JSON side formats every value anew.
 */
#include "pairs_report.h"

#include "csv_writer.h"
#include "json_writer.h"
#include "minpath.h"

namespace {

// The CSV header and the JSON keys both come from here, so a change of order has to be made in
// both writers' value sequences too.
constexpr const char* kColumns[] = {"map",   "path", "pond",     "vertex",   "x", "y",
                                    "alpha", "c",    "cinitial", "ainitial", "h", "h_exact"};

// One pair's values, in column order.
struct PairRow {
  int64_t map, path, pond, vertex;
  Coordinate at;
  VertexMeasure measure;
  double exact;
};

void appendJsonRow(std::string& out, const PairRow& row) {
  JsonWriter json(out);
  json.beginObject();
  const int64_t integers[] = {row.map, row.path, row.pond, row.vertex, row.at.x, row.at.y};
  const double numbers[] = {row.measure.alpha,    row.measure.c,      row.measure.cinitial,
                            row.measure.ainitial, row.measure.height, row.exact};
  // Runs on through both loops: the six integers take the names map to y, the six doubles alpha to
  // h_exact. Each array must keep the order of kColumns.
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

// The CSV table. The parts that repeat from record to record (the map, path
// and pond numbers, the vertex's coordinates, the path's length) are
// formatted once each, which is most of the table's speed.
void writeCsvPairs(const std::vector<MapInput>& inputs, BufferedOutput& out) {
  CsvWriter header(out.text());
  for (const char* column : kColumns) header.text(column);
  header.endRecord();
  const auto fieldsOf = [](auto write) {
    std::string fields;
    {
      // The inner block ends the writer before the string is returned.
      CsvWriter csv(fields);
      write(csv);
    }
    return fields;
  };
  for (size_t m = 0; m < inputs.size(); ++m) {
    const Map& map = inputs[m].map;
    // Indexed by pond, then vertex, and rebuilt for each map, so only one map's texts are held at
    // a time.
    std::vector<std::vector<std::string>> points;  // "x,y" per vertex
    for (const Pond& pond : map.ponds) {
      std::vector<std::string>& row = points.emplace_back();
      for (const Coordinate& vertex : pond.vertices) {
        row.push_back(fieldsOf([&](CsvWriter& csv) { csv.integer(vertex.x), csv.integer(vertex.y); }));
      }
    }
    for (size_t p = 0; p < map.paths.size(); ++p) {
      const Path& path = map.paths[p];
      const double length = path.start.distance(path.end);  // the same double for every vertex
      const std::string lengthField = fieldsOf([&](CsvWriter& csv) { csv.number(length); });
      for (size_t q = 0; q < map.ponds.size(); ++q) {
        const std::string prefix = fieldsOf([&](CsvWriter& csv) {
          csv.integer(static_cast<int64_t>(m)), csv.integer(static_cast<int64_t>(p));
          csv.integer(static_cast<int64_t>(q));
        });
        const std::vector<Coordinate>& vertices = map.ponds[q].vertices;
        for (size_t v = 0; v < vertices.size(); ++v) {
          const VertexMeasure measure = measureVertex(path, length, vertices[v]);
          CsvWriter csv(out.text());
          csv.writtenFields(prefix);
          csv.integer(static_cast<int64_t>(v));
          csv.writtenFields(points[q][v]);
          csv.number(measure.alpha);
          csv.number(measure.c);
          // Stands in the cinitial column, between c and ainitial.
          csv.writtenFields(lengthField);
          csv.number(measure.ainitial);
          csv.number(measure.height);
          csv.number(exactHeight(path, vertices[v]));
          csv.endRecord();
          // Called only after endRecord, so a flush falls between whole records; the next record
          // asks for out.text() again.
          out.flushIfFull();
        }
      }
    }
  }
  out.flush();
}

void writeJsonLinePairs(const std::vector<MapInput>& inputs, BufferedOutput& out) {
  // Starts at zero and carries the indices through the loops: vertex restarts for each pond, pond
  // for each path and path after each map, while map only counts up.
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
          appendJsonRow(out.text(), row);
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

}  // namespace

void writePairs(const std::vector<MapInput>& inputs, PairsFormat format, BufferedOutput& out) {
  if (format == PairsFormat::kCsv) {
    writeCsvPairs(inputs, out);
  } else {
    writeJsonLinePairs(inputs, out);
  }
}
