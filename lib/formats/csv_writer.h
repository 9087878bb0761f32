// Fields of CSV as RFC 4180 has them (a field that holds a comma, a double
// quote, a CR or a LF put in double quotes with its double quotes doubled),
// and of tab-separated values.
#ifndef PONDDIST_CSV_WRITER_H_
#define PONDDIST_CSV_WRITER_H_

#include <string>
#include <string_view>

// Append `field` to `out` as one CSV field, quoted where it must be.
void appendCsvField(std::string& out, std::string_view field);

// Append `field` to `out` as one field of tab-separated values, as the
// text format of PostgreSQL's COPY and the linear TSV convention have it:
// a tab, a line feed, a carriage return and a backslash written \t, \n,
// \r and \\, so that no field can end a field or a row.
void appendTsvField(std::string& out, std::string_view field);

#endif  // PONDDIST_CSV_WRITER_H_
