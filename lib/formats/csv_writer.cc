/*
 * Appends fields to the caller's string so that their content cannot be taken for a separator, CSV
 * by quoting the whole field and TSV by escaping single characters. The separators themselves are
 * left to the caller.
 */
#include "lib/formats/csv_writer.h"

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
