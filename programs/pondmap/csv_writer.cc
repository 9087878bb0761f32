/*
 * Builds CSV records, gathering numbers in a fixed buffer and appending texts straight to the
 * output string; beforeField comes first for each field and places the comma.
 */
#include "csv_writer.h"

#include <cmath>

void CsvWriter::beforeField() {
  // Room for the comma and the longest number is made here, since the number writers below are
  // given no limit.
  if (length_ + 1 + kLongestField > sizeof record_) moveRecordOut();
  if (!first_) record_[length_++] = ',';
  first_ = false;
}

void CsvWriter::moveRecordOut() {
  out_.append(record_, length_);
  length_ = 0;
}

void CsvWriter::textField(std::string_view field) {
  beforeField();
  // The text bypasses the buffer, so earlier fields and its comma must go out first.
  moveRecordOut();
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

void CsvWriter::integerField(int64_t value) {
  beforeField();
  length_ = static_cast<size_t>(writeInteger(record_ + length_, value) - record_);
}

void CsvWriter::numberField(double value) {
  beforeField();
  // The comma is already placed, which leaves an empty field.
  if (!std::isfinite(value)) return;
  length_ = static_cast<size_t>(writeShortest(record_ + length_, value) - record_);
}

void CsvWriter::writtenFields(std::string_view fields) {
  beforeField();
  if (length_ + fields.size() > sizeof record_) moveRecordOut();
  if (fields.size() > sizeof record_) {
    out_.append(fields);
    return;
  }
  fields.copy(record_ + length_, fields.size());
  length_ += fields.size();
}

void CsvWriter::endRecord() {
  if (length_ + 2 > sizeof record_) moveRecordOut();
  record_[length_++] = '\r';
  record_[length_++] = '\n';
  moveRecordOut();
  first_ = true;
}
