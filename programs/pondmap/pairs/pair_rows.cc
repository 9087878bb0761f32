/*
 * Writes pairs as CSV, TSV or JSON lines, reusing text that stays the same from row to row. The
 * constructor divides the columns into segments: those that hold for a map, path or pond, those
 * that depend on the vertex, and single pair columns. textsOf renders the vertex segments once per
 * map, a Run holds the texts for its current path and pond, and appendRecord joins both with the
 * pair columns, which are rendered for each row.
 */
#include "pairs/pair_rows.h"

#include <cmath>
#include <optional>

#include "lib/formats/csv_writer.h"
#include "lib/formats/json_writer.h"
#include "lib/numbertext.h"

namespace pondmap::pairs {

PairRows::PairRows(std::vector<Column> columns, PairsFormat format)
    : columns_(std::move(columns)), format_(format) {
  size_t vertexRuns = 0;
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (format_ != PairsFormat::kJsonLines) {
      prefixes_.emplace_back(i == 0 ? "" : format_ == PairsFormat::kCsv ? "," : "\t");
    } else {
      // For columns x and y the prefixes are {"x": and ,"y": so that a record is just prefixes and
      // values in turn, closed by end_.
      std::string prefix(i == 0 ? "{\"" : ",\"");
      appendJsonEscaped(prefix, infoOf(columns_[i]).name);
      prefixes_.push_back(prefix + "\":");
    }
    const ColumnScope scope = infoOf(columns_[i]).scope;
    const Segment::Kind kind = scope == ColumnScope::kPair     ? Segment::Kind::kPair
                               : scope == ColumnScope::kVertex ? Segment::Kind::kVertex
                                                               : Segment::Kind::kKept;
    // Each pair column alone; the others joined with their neighbours of
    // the same kind.
    if (kind != Segment::Kind::kPair && !segments_.empty() && segments_.back().kind == kind) {
      segments_.back().end = i + 1;
    } else {
      // The columns file, x, y, h, vertex become a kept segment [0,1), vertex run 0 at [1,3), a
      // pair segment [3,4) and vertex run 1 at [4,5). The run number indexes MapTexts::vertexRuns,
      // which textsOf fills in this same order.
      segments_.push_back({kind, i, i + 1, kind == Segment::Kind::kVertex ? vertexRuns++ : 0});
    }
  }
  end_ = format_ == PairsFormat::kCsv ? "\r\n" : format_ == PairsFormat::kTsv ? "\n" : "}\n";
}

void PairRows::appendHeader(std::string& out) const {
  // Each JSON record already carries the names in its prefixes.
  if (format_ == PairsFormat::kJsonLines) return;
  for (size_t i = 0; i < columns_.size(); ++i) {
    out += prefixes_[i];
    out += infoOf(columns_[i]).name;  // a name needs neither quotes nor escapes
  }
  out += end_;
}

size_t PairRows::typicalRowBytes(size_t longestFile) const {
  // An index or coordinate takes at most 4 characters, a real number in
  // its shortest form at most 24, typically 18.
  constexpr size_t kWholeNumberBytes = 4, kRealBytes = 18;
  // An estimate rather than a bound, since escapes and long numbers can exceed it. A single real
  // column in TSV counts 0 + 18 + 1 = 19 bytes.
  size_t bytes = end_.size();
  for (size_t i = 0; i < columns_.size(); ++i) {
    bytes += prefixes_[i].size();
    switch (infoOf(columns_[i]).type) {
      case ColumnType::kWholeNumber:
        bytes += kWholeNumberBytes;
        break;
      case ColumnType::kReal:
        bytes += kRealBytes;
        break;
      case ColumnType::kText:
        bytes += longestFile + 2;  // and its quotes
        break;
    }
  }
  return bytes;
}

void PairRows::appendNumberField(RowBuffer& row, double value) const {
  // A value that is no number: an empty CSV field, or null.
  if (!std::isfinite(value)) {
    // CSV and TSV can leave the field empty because its separator is already written and the
    // columns stay aligned. JSON needs a value after the colon, and has no number for NaN or
    // infinity.
    if (format_ == PairsFormat::kJsonLines) row.add("null");
    return;
  }
  row.addShortest(value);
}

void PairRows::appendTextField(RowBuffer& row, std::string_view text) const {
  std::string field;
  if (format_ == PairsFormat::kJsonLines) {
    field += '"';
    appendJsonEscaped(field, text);
    field += '"';
  } else if (format_ == PairsFormat::kTsv) {
    appendTsvField(field, text);
  } else {
    appendCsvField(field, text);
  }
  row.add(field);
}

PairRows::MapTexts PairRows::textsOf(const MapInput& input) const {
  MapTexts texts;
  for (const Segment& segment : segments_) {
    if (segment.kind != Segment::Kind::kVertex) continue;
    // One text per vertex in the order of MapVertices; appendRecord looks them up by
    // vertexPosition, so the two must count alike.
    std::vector<std::string>& run = texts.vertexRuns.emplace_back();
    // A vertex's run is the same for every path: measured against the first
    // path, or against none.
    const Path none{};
    for (const MapVertex& vertex : MapVertices(input.map.ponds)) {
      // The path index 0 and `none` only fill the pair out. A column that depends on the path must
      // not have vertex scope, or its value would be computed against this empty path.
      const MapPair pair{{0, vertex.pond, vertex.vertex}, vertex.position, none, 0, vertex.at};
      PairValues values(pair);
      RowBuffer row(run.emplace_back());
      for (size_t i = segment.first; i < segment.end; ++i) {
        row.add(prefixes_[i]);
        appendValue(row, columns_[i], input, values);
      }
      row.flush();
    }
  }
  return texts;
}

// `texts` must come from textsOf on the same rows and input, as its runs are found by segment and
// vertex position. kept_ has a slot for every segment, so that a segment's own index finds its
// text.
PairRows::Run::Run(const PairRows& rows, const MapInput& input, const MapTexts& texts)
    : rows_(rows), input_(input), texts_(texts), kept_(rows.segments_.size()) {}

// Keep the texts of the segments that hold for the pair's map, path and
// pond.
void PairRows::Run::follow(const MapPair& pair) {
  // The path is compared as well as the pond: going from path 0, pond 2 to path 1, pond 2 leaves
  // the pond index alone but changes columns such as x1. Until the first pair, current_ describes
  // nothing, hence started_.
  const bool newPath = !started_ || pair.index.path != current_.path;
  if (!newPath && pair.index.pond == current_.pond) return;
  for (size_t s = 0; s < rows_.segments_.size(); ++s) {
    const Segment& segment = rows_.segments_[s];
    if (segment.kind != Segment::Kind::kKept) continue;
    kept_[s].clear();
    PairValues values(pair);
    RowBuffer row(kept_[s]);
    for (size_t i = segment.first; i < segment.end; ++i) {
      row.add(rows_.prefixes_[i]);
      rows_.appendValue(row, rows_.columns_[i], input_, values);
    }
    row.flush();
  }
  started_ = true;
  current_ = pair.index;
}

void PairRows::Run::appendRecord(std::string& out, PairValues& values) {
  // Comes before the loop, which would otherwise add the texts of the previous pair's path or
  // pond.
  follow(values.pair());
  RowBuffer row(out);
  for (size_t s = 0; s < rows_.segments_.size(); ++s) {
    const Segment& segment = rows_.segments_[s];
    switch (segment.kind) {
      case Segment::Kind::kKept:
        row.add(kept_[s]);
        break;
      case Segment::Kind::kVertex:
        row.add(texts_.vertexRuns[segment.vertexRun][values.pair().vertexPosition]);
        break;
      case Segment::Kind::kPair:
        // The constructor never joins pair columns, so `first` is the segment's only column.
        row.add(rows_.prefixes_[segment.first]);
        rows_.appendValue(row, rows_.columns_[segment.first], input_, values);
        break;
    }
  }
  row.add(rows_.end_);
  row.flush();
}

void PairRows::appendValue(RowBuffer& row, Column column, const MapInput& input, PairValues& values) const {
  // The file name is handled first, then whole numbers; whatever wholeNumberOf gives nothing for
  // is passed to realOf, so a new whole-number column has to be known there.
  if (column == Column::kFile) return appendTextField(row, nameOfInput(input.file));
  if (const std::optional<int64_t> integer = wholeNumberOf(column, input.index, values.pair()))
    return row.addInteger(*integer);
  appendNumberField(row, realOf(column, values));
}

}  // namespace pondmap::pairs
