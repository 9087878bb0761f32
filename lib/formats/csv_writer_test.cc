/*
 * Compares the CSV quoting and the TSV escapes with the exact text expected.
 */
#include "lib/formats/csv_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CsvWriterTest, QuotesOnlyWhatNeedsIt) {
  const struct {
    std::string field, written;
  } cases[] = {
      {"plain", "plain"},
      {"a,b", "\"a,b\""},
      {R"(say "hi")", R"("say ""hi""")"},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
      {"", ""},
  };
  for (const auto& c : cases) {
    // Starting with text already there shows that the field is appended, and that an empty one
    // adds nothing, not even quotes.
    std::string out = "x,";
    appendCsvField(out, c.field);
    EXPECT_EQ(out, "x," + c.written) << c.field;
  }
}

TEST(CsvWriterTest, TsvFieldsEscapeWhatWouldEndThem) {
  std::string out;
  appendTsvField(out, "a\tb\nc\rd\\e,f\"g");
  EXPECT_EQ(out, "a\\tb\\nc\\rd\\\\e,f\"g");
}

}  // namespace
