// A small writer of CSV records as RFC 4180 has them: fields separated by
// commas, records ended by CR LF, and a field that holds a comma, a double
// quote, a CR or a LF put in double quotes with its double quotes doubled;
// and the field of tab-separated values.
#ifndef PONDDIST_CSV_WRITER_H_
#define PONDDIST_CSV_WRITER_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "row_buffer.h"

// Append `field` to `out` as one CSV field, quoted where it must be.
void appendCsvField(std::string& out, std::string_view field);

// Append `field` to `out` as one field of tab-separated values, as the
// text format of PostgreSQL's COPY and the linear TSV convention have it:
// a tab, a line feed, a carriage return and a backslash written \t, \n,
// \r and \\, so that no field can end a field or a row.
void appendTsvField(std::string& out, std::string_view field);

class CsvWriter {
 public:
  // Appends to `out`, which must outlive the writer, a record at a time:
  // the fields of a record reach `out` by endRecord() at the latest, so a
  // record left unended may be left out in part.
  explicit CsvWriter(std::string& out) : out_(out), row_(out) {}

  void textField(std::string_view field);
  void integerField(int64_t value);
  // Shortest round-trip form; NaN (and the infinities) as an empty field.
  void numberField(double value);
  void endRecord();

 private:
  void beforeField();

  std::string& out_;
  RowBuffer row_;
  bool first_ = true;
};

#endif  // PONDDIST_CSV_WRITER_H_
