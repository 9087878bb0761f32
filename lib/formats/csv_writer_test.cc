#include "csv_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(CsvWriterTest, QuotesOnlyWhatNeedsIt) {
  std::string out;
  CsvWriter csv(out);
  csv.textField("plain");
  csv.textField("a,b");
  csv.textField(R"(say "hi")");
  csv.textField("two\nlines");
  csv.textField("cr\r");
  csv.textField("");
  csv.endRecord();
  csv.integerField(-128);
  csv.numberField(0.9272952180016121);
  csv.numberField(std::nan(""));  // an empty field
  csv.numberField(1.7976931348623157e308);
  csv.endRecord();
  EXPECT_EQ(out,
            "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\"cr\r\",\r\n"
            "-128,0.9272952180016121,,1.7976931348623157e+308\r\n");
}

TEST(CsvWriterTest, TsvFieldsEscapeWhatWouldEndThem) {
  std::string out;
  appendTsvField(out, "a\tb\nc\rd\\e,f\"g");
  EXPECT_EQ(out, "a\\tb\\nc\\rd\\\\e,f\"g");
}

}  // namespace
