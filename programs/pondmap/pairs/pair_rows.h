// The rows of pondmap pairs in the chosen columns, as CSV (RFC 4180), TSV
// or JSON Lines, the same values in each. What repeats from row to row (the
// map, the path and its ends and length, the pond, the vertex and its
// coordinates) is formatted once and copied, a run of such columns at a
// time, which is most of a long table's speed, and makes JSON Lines cost
// what CSV costs.
#ifndef PONDMAP_PAIR_ROWS_H_
#define PONDMAP_PAIR_ROWS_H_

#include <string>
#include <vector>

#include "common/map_inputs.h"
#include "common/pair_columns.h"
#include "common/pair_measures.h"
#include "lib/formats/row_buffer.h"

namespace pondmap::pairs {

enum class PairsFormat { kCsv, kTsv, kJsonLines };

class PairRows {
 public:
  PairRows(std::vector<Column> columns, PairsFormat format);

  // The header row of CSV or TSV; nothing for JSON Lines, whose keys name
  // the values.
  void appendHeader(std::string& out) const;

  // About how long a row is, at most, in these columns and format (a
  // file name as long as `longestFile`): for the room a block of rows
  // takes.
  size_t typicalRowBytes(size_t longestFile) const;

  // The texts of one map that every slice of it copies, made once: per run
  // of columns that change with the vertex, the run's text by vertex
  // position.
  struct MapTexts {
    std::vector<std::vector<std::string>> vertexRuns;
  };
  MapTexts textsOf(const MapInput& input) const;

  // Rows of one run of pairs of one map in pair order, remembering what
  // repeats.
  class Run {
   public:
    Run(const PairRows& rows, const MapInput& input, const MapTexts& texts);
    void appendRecord(std::string& out, PairValues& values);

   private:
    void follow(const MapPair& pair);

    const PairRows& rows_;
    const MapInput& input_;
    const MapTexts& texts_;
    bool started_ = false;
    PairIndex current_;
    std::vector<std::string> kept_;  // per segment that holds for a map, path or pond: its text
  };

 private:
  // Consecutive columns that are written alike: kept for a map, path or
  // pond; taken per vertex from MapTexts; or formatted for every pair.
  struct Segment {
    enum class Kind { kKept, kVertex, kPair } kind;
    size_t first, end;  // columns [first, end)
    size_t vertexRun;   // for kVertex: its index in MapTexts::vertexRuns
  };

  void appendValue(RowBuffer& row, Column column, const MapInput& input, PairValues& values) const;
  void appendNumberField(RowBuffer& row, double value) const;
  void appendTextField(RowBuffer& row, std::string_view text) const;

  std::vector<Column> columns_;
  PairsFormat format_;
  std::vector<std::string> prefixes_;  // before each value: "," or ",\"name\":"
  std::string end_;                    // after the last: CR LF or "}\n"
  std::vector<Segment> segments_;
};

}  // namespace pondmap::pairs

#endif  // PONDMAP_PAIR_ROWS_H_
