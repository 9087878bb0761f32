// A small writer of CSV records as RFC 4180 has them: fields separated by
// commas, records ended by CR LF, and a field that holds a comma, a double
// quote, a CR or a LF put in double quotes with its double quotes doubled.
#ifndef PONDMAP_CSV_WRITER_H_
#define PONDMAP_CSV_WRITER_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "numbertext.h"

class CsvWriter {
 public:
  // Appends to `out`, which must outlive the writer, a whole record at a
  // time: call endRecord() after the last field. Fields of a record left
  // unended reach `out` when the writer goes away.
  explicit CsvWriter(std::string& out) : out_(out) {}
  ~CsvWriter() { moveRecordOut(); }
  CsvWriter(const CsvWriter&) = delete;
  CsvWriter& operator=(const CsvWriter&) = delete;

  void textField(std::string_view field);
  void integerField(int64_t value);
  // Shortest round-trip form; NaN (and the infinities) as an empty field.
  void numberField(double value);
  // Fields that a CsvWriter wrote earlier (into another string, without
  // ending the record), copied as they stand: for the parts that repeat on
  // many records, formatted once.
  void writtenFields(std::string_view fields);
  void endRecord();

 private:
  // Numbers never need quotes; they collect here and reach `out_` in one
  // piece per record, which is most of the speed of a long table. The
  // buffer holds a record of kBufferedFields numbers of the longest kind
  // with their commas and the line end; a longer record goes out in pieces.
  static constexpr size_t kLongestField = std::max(kMaxIntegerTextLength, kMaxShortestTextLength);
  static constexpr size_t kBufferedFields = 32;
  static constexpr size_t kRecordCapacity = kBufferedFields * (kLongestField + 1) + 2;
  void beforeField();
  void moveRecordOut();

  std::string& out_;
  char record_[kRecordCapacity];
  size_t length_ = 0;
  bool first_ = true;
};

#endif  // PONDMAP_CSV_WRITER_H_
