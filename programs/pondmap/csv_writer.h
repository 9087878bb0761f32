// A small writer of CSV records as RFC 4180 has them: fields separated by
// commas, records ended by CR LF, and a field that holds a comma, a double
// quote, a CR or a LF put in double quotes with its double quotes doubled.
#ifndef PONDMAP_CSV_WRITER_H_
#define PONDMAP_CSV_WRITER_H_

#include <cstdint>
#include <string>
#include <string_view>

class CsvWriter {
 public:
  // Appends to `out`, which must outlive the writer.
  explicit CsvWriter(std::string& out) : out_(out) {}

  void text(std::string_view field);
  void integer(int64_t value);
  // Shortest round-trip form; NaN (and the infinities) as an empty field.
  void number(double value);
  void endRecord() {
    out_ += "\r\n";
    first_ = true;
  }

 private:
  void beforeField() {
    if (!first_) out_ += ',';
    first_ = false;
  }

  std::string& out_;
  bool first_ = true;
};

#endif  // PONDMAP_CSV_WRITER_H_
