/*
 * Writes two records through one writer and compares the whole string, so that quotes, commas and
 * line ends are checked together.
 */
#include "csv_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(CsvWriterTest, QuotesOnlyWhatNeedsIt) {
  std::string out;
  CsvWriter csv(out);
  csv.text("plain");
  csv.text("a,b");
  csv.text(R"(say "hi")");
  csv.text("two\nlines");
  csv.text("cr\r");
  // An empty text gets no quotes; only the comma before it shows.
  csv.text("");
  csv.endRecord();
  csv.integer(-128);
  csv.number(0.9272952180016121);
  csv.number(std::nan(""));  // an empty field
  csv.number(1.7976931348623157e308);
  csv.endRecord();
  EXPECT_EQ(out,
            "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\"cr\r\",\r\n"
            "-128,0.9272952180016121,,1.7976931348623157e+308\r\n");
}

}  // namespace
