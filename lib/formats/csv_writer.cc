#include "csv_writer.h"

#include <cmath>

void appendCsvField(std::string& out, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(field);
    return;
  }
  out += '"';
  for (const char ch : field) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
}

void appendTsvField(std::string& out, std::string_view field) {
  for (const char ch : field) {
    switch (ch) {
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        out += ch;
    }
  }
}

void CsvWriter::beforeField() {
  if (!first_) row_.add(',');
  first_ = false;
}

void CsvWriter::textField(std::string_view field) {
  beforeField();
  row_.flush();
  appendCsvField(out_, field);
}

void CsvWriter::integerField(int64_t value) {
  beforeField();
  row_.addInteger(value);
}

void CsvWriter::numberField(double value) {
  beforeField();
  if (std::isfinite(value)) row_.addShortest(value);
}

void CsvWriter::endRecord() {
  row_.add("\r\n");
  row_.flush();
  first_ = true;
}
