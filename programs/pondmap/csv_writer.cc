#include "csv_writer.h"

#include <charconv>
#include <cmath>

#include "text_output.h"

void CsvWriter::text(std::string_view field) {
  beforeField();
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out_.append(field);
    return;
  }
  out_ += '"';
  for (const char ch : field) {
    if (ch == '"') out_ += '"';
    out_ += ch;
  }
  out_ += '"';
}

void CsvWriter::integer(int64_t value) {
  beforeField();
  char digits[24];
  out_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void CsvWriter::number(double value) {
  beforeField();
  if (std::isfinite(value)) appendShortest(out_, value);
}
