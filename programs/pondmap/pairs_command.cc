#include "pairs_command.h"

#include "csv_writer.h"
#include "distance.h"
#include "exact_geometry.h"
#include "json_writer.h"
#include "pair_order.h"

namespace {

constexpr const char* kColumns[] = {"map",   "path", "pond",     "vertex",   "x", "y",
                                    "alpha", "c",    "cinitial", "ainitial", "h", "h_exact"};

// Fields that a CsvWriter writes with `write`, as text to copy into many
// records.
template <typename Write>
std::string csvFieldsOf(Write write) {
  std::string fields;
  {
    CsvWriter csv(fields);
    write(csv);
  }
  return fields;
}

// The parts of a CSV record that repeat from record to record (the map,
// path and pond numbers, the vertex's coordinates, the path's length),
// formatted once each, which is most of the table's speed.
class RepeatedCsvFields {
 public:
  RepeatedCsvFields(size_t map, const Map& model) : map_(static_cast<int64_t>(map)) {
    for (const MapVertex& vertex : MapVertices(model.ponds)) {
      points_.push_back(
          csvFieldsOf([&](CsvWriter& csv) { csv.integer(vertex.at.x), csv.integer(vertex.at.y); }));
    }
  }

  // Bring the parts up to date for `pair`, the next in pair order.
  void follow(const MapPair& pair) {
    if (started_ && pair.index.path == current_.path && pair.index.pond == current_.pond) return;
    if (!started_ || pair.index.path != current_.path) {
      length_ = csvFieldsOf([&](CsvWriter& csv) { csv.number(pair.pathLength); });
    }
    prefix_ = csvFieldsOf([&](CsvWriter& csv) {
      csv.integer(map_), csv.integer(static_cast<int64_t>(pair.index.path));
      csv.integer(static_cast<int64_t>(pair.index.pond));
    });
    current_ = pair.index;
    started_ = true;
  }

  const std::string& prefix() const { return prefix_; }  // "map,path,pond"
  const std::string& length() const { return length_; }
  const std::string& point(size_t position) const { return points_[position]; }  // "x,y"

 private:
  int64_t map_;
  std::vector<std::string> points_;
  bool started_ = false;
  PairIndex current_;
  std::string prefix_, length_;
};

void appendCsvRecord(std::string& out, const RepeatedCsvFields& repeated, const MapPair& pair) {
  const VertexMeasure measure = measureVertex(pair.path, pair.pathLength, pair.vertex);
  CsvWriter csv(out);
  csv.writtenFields(repeated.prefix());
  csv.integer(static_cast<int64_t>(pair.index.vertex));
  csv.writtenFields(repeated.point(pair.vertexPosition));
  csv.number(measure.alpha);
  csv.number(measure.c);
  csv.writtenFields(repeated.length());
  csv.number(measure.ainitial);
  csv.number(measure.height);
  csv.number(exactHeight(pair.path, pair.vertex));
  csv.endRecord();
}

void writeCsvPairs(const std::vector<MapInput>& inputs, BufferedOutput& out) {
  CsvWriter header(out.text());
  for (const char* column : kColumns) header.text(column);
  header.endRecord();
  for (size_t m = 0; m < inputs.size(); ++m) {
    RepeatedCsvFields repeated(m, inputs[m].map);
    for (const MapPair& pair : MapPairs(inputs[m].map)) {
      repeated.follow(pair);
      appendCsvRecord(out.text(), repeated, pair);
      out.flushIfFull();
    }
  }
  out.flush();
}

void appendJsonRecord(std::string& out, size_t map, const MapPair& pair) {
  const VertexMeasure measure = measureVertex(pair.path, pair.pathLength, pair.vertex);
  const int64_t integers[] = {static_cast<int64_t>(map),
                              static_cast<int64_t>(pair.index.path),
                              static_cast<int64_t>(pair.index.pond),
                              static_cast<int64_t>(pair.index.vertex),
                              pair.vertex.x,
                              pair.vertex.y};
  const double numbers[] = {measure.alpha,    measure.c,      measure.cinitial,
                            measure.ainitial, measure.height, exactHeight(pair.path, pair.vertex)};
  JsonWriter json(out);
  json.beginObject();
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

void writeJsonLinePairs(const std::vector<MapInput>& inputs, BufferedOutput& out) {
  for (size_t m = 0; m < inputs.size(); ++m) {
    for (const MapPair& pair : MapPairs(inputs[m].map)) {
      appendJsonRecord(out.text(), m, pair);
      out.flushIfFull();
    }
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
