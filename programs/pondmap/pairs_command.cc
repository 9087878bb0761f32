#include "pairs_command.h"

#include <algorithm>
#include <string>

#include "csv_writer.h"
#include "distance.h"
#include "exact_geometry.h"
#include "json_writer.h"
#include "ordered_blocks.h"
#include "pair_order.h"

namespace {

constexpr const char* kColumns[] = {"map",   "path", "pond",     "vertex",   "x", "y",
                                    "alpha", "c",    "cinitial", "ainitial", "h", "h_exact"};

// About this many pairs make a block: large enough that handing blocks
// between threads costs nothing to speak of, small enough that the blocks
// in flight stay in the processors' caches (the text of a block is about
// 400 KB), which is most of what several threads gain.
constexpr size_t kPairsPerBlock = 4096;
constexpr size_t kTypicalRowBytes = 128;  // a row is about 100 bytes in either format

// The pairs of the paths [firstPath, endPath) of inputs[input] with the
// vertices at positions [firstPosition, endPosition): a run of whole paths,
// or a part of one path when a map has more vertices than a block takes.
struct Slice {
  size_t input, firstPath, endPath, firstPosition, endPosition;
};

struct Block {
  std::vector<Slice> slices;
  size_t pairs = 0;
  size_t mapsEnded = 0;  // maps whose last pair is in this block
};

size_t amountVertices(const Map& map) {
  size_t amount = 0;
  for (const Pond& pond : map.ponds) amount += pond.vertices.size();
  return amount;
}

// The slices of one map, each of about kPairsPerBlock pairs at most.
std::vector<Slice> slicesOf(size_t input, const Map& map) {
  const size_t paths = map.paths.size(), vertices = amountVertices(map);
  std::vector<Slice> slices;
  if (vertices == 0) return slices;
  if (vertices >= kPairsPerBlock) {
    for (size_t path = 0; path < paths; ++path) {
      for (size_t first = 0; first < vertices; first += kPairsPerBlock) {
        slices.push_back({input, path, path + 1, first, std::min(vertices, first + kPairsPerBlock)});
      }
    }
    return slices;
  }
  const size_t pathsPerSlice = kPairsPerBlock / vertices;
  for (size_t first = 0; first < paths; first += pathsPerSlice) {
    slices.push_back({input, first, std::min(paths, first + pathsPerSlice), 0, vertices});
  }
  return slices;
}

std::vector<Block> blocksOf(const std::vector<MapInput>& inputs) {
  std::vector<Block> blocks(1);
  for (size_t i = 0; i < inputs.size(); ++i) {
    for (const Slice& slice : slicesOf(i, inputs[i].map)) {
      if (blocks.back().pairs >= kPairsPerBlock) blocks.emplace_back();
      blocks.back().slices.push_back(slice);
      blocks.back().pairs += (slice.endPath - slice.firstPath) * (slice.endPosition - slice.firstPosition);
    }
    ++blocks.back().mapsEnded;
  }
  return blocks;
}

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

// "x,y" of every vertex of `map`, by position: formatted once per map
// rather than once per pair.
std::vector<std::string> csvPointsOf(const Map& map) {
  std::vector<std::string> points;
  for (const MapVertex& vertex : MapVertices(map.ponds)) {
    points.push_back(
        csvFieldsOf([&](CsvWriter& csv) { csv.integer(vertex.at.x), csv.integer(vertex.at.y); }));
  }
  return points;
}

// The CSV records of one slice. The parts that repeat from record to
// record (the map, path and pond numbers, the vertex's coordinates, the
// path's length) are formatted once each, which is most of the table's
// speed.
void appendCsvSlice(std::string& out, const MapInput& input, const Slice& slice,
                    const std::vector<std::string>& points) {
  std::string prefix, length;  // "map,path,pond" and the path's length
  PairIndex current{slice.firstPath, 0, 0};
  for (const MapPair& pair : MapPairs(input.map, slice.firstPath, slice.endPath, slice.firstPosition)) {
    if (pair.vertexPosition >= slice.endPosition) break;  // a part of one path ends
    if (prefix.empty() || pair.index.path != current.path || pair.index.pond != current.pond) {
      if (length.empty() || pair.index.path != current.path) {
        length = csvFieldsOf([&](CsvWriter& csv) { csv.number(pair.pathLength); });
      }
      prefix = csvFieldsOf([&](CsvWriter& csv) {
        csv.integer(static_cast<int64_t>(input.index)), csv.integer(static_cast<int64_t>(pair.index.path));
        csv.integer(static_cast<int64_t>(pair.index.pond));
      });
      current = pair.index;
    }
    const VertexMeasure measure = measureVertex(pair.path, pair.pathLength, pair.vertex);
    CsvWriter csv(out);
    csv.writtenFields(prefix);
    csv.integer(static_cast<int64_t>(pair.index.vertex));
    csv.writtenFields(points[pair.vertexPosition]);
    csv.number(measure.alpha);
    csv.number(measure.c);
    csv.writtenFields(length);
    csv.number(measure.ainitial);
    csv.number(measure.height);
    csv.number(exactHeight(pair.path, pair.vertex));
    csv.endRecord();
  }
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

}  // namespace

void writePairs(const std::vector<MapInput>& inputs, PairsFormat format, unsigned threads, Progress& progress,
                BufferedOutput& out) {
  if (format == PairsFormat::kCsv) {
    CsvWriter header(out.text());
    for (const char* column : kColumns) header.text(column);
    header.endRecord();
  }
  std::vector<std::vector<std::string>> points;
  if (format == PairsFormat::kCsv) {
    for (const MapInput& input : inputs) points.push_back(csvPointsOf(input.map));
  }
  const std::vector<Block> blocks = blocksOf(inputs);
  const auto make = [&](size_t block, std::string& text) {
    // Room for a block of ordinary rows at once: a string that grows by
    // reallocation gives its memory back and pages fresh memory in.
    text.reserve(blocks[block].pairs * kTypicalRowBytes);
    for (const Slice& slice : blocks[block].slices) {
      const MapInput& input = inputs[slice.input];
      if (format == PairsFormat::kCsv) {
        appendCsvSlice(text, input, slice, points[slice.input]);
      } else {
        for (const MapPair& pair : MapPairs(input.map, slice.firstPath, slice.endPath, slice.firstPosition)) {
          if (pair.vertexPosition >= slice.endPosition) break;
          appendJsonRecord(text, input.index, pair);
        }
      }
    }
  };
  size_t written = 0;
  makeInOrder(blocks.size(), threads, make, [&](std::string& text) {
    out.write(text);
    const Block& block = blocks[written++];
    for (size_t i = 0; i < block.mapsEnded; ++i) progress.mapDone(0);
    progress.pairsDone(block.pairs);
  });
  out.flush();
}
