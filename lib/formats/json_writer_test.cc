/*
 * Compares the writer's whole output with literal text, without parsing it, so a change in spacing
 * or number form fails too. The first test gives each input to a fresh writer as a lone top-level
 * string. The second drives one writer through nested containers, where every comma and colon must
 * come from the writer's own state.
 */
#include "lib/formats/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(JsonWriterTest, EscapesEveryString) {
  const struct {
    std::string_view input;
    std::string_view expected;
  } cases[] = {
      {"plain.map", R"("plain.map")"},
      {R"(a<b&"c'\d)", R"("a<b&\"c'\\d")"},
      {"tab\there\nline\r\x01\x1f\x7f", "\"tab\\there\\nline\\r\\u0001\\u001f\x7f\""},
      {"caf\xc3\xa9 \xf0\x9f\x98\x80", "\"caf\xc3\xa9 \xf0\x9f\x98\x80\""},  // valid UTF-8 as it is
      {"lone \xff byte", "\"lone \xef\xbf\xbd byte\""},                      // not UTF-8: U+FFFD
      {"\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},          // an encoded surrogate
  };
  for (const auto& c : cases) {
    std::string out;
    JsonWriter(out).string(c.input);
    EXPECT_EQ(out, c.expected) << testing::PrintToString(std::string(c.input));
  }
}

TEST(JsonWriterTest, PunctuatesNestedDocuments) {
  std::string out;
  JsonWriter json(out);
  json.beginObject();
  json.key("maps");
  json.beginArray();
  json.beginObject();
  json.key("at");
  // The int64_t braces pick the integer overload; a plain int converts equally well to double, so
  // the call would be ambiguous.
  json.pair(int64_t{-3}, int64_t{4});
  json.key("foot");
  json.pair(0.1, 2.5);
  json.endObject();
  json.beginArray();
  json.endArray();
  json.endArray();
  json.key("nan");
  json.number(std::nan(""));
  json.key("inf");
  json.number(std::numeric_limits<double>::infinity());
  json.key("tiny");
  json.number(1e-7);
  json.key("minus zero");
  json.number(-0.0);
  json.endObject();
  EXPECT_EQ(
      out,
      R"({"maps":[{"at":[-3,4],"foot":[0.1,2.5]},[]],"nan":null,"inf":null,"tiny":1e-07,"minus zero":-0})");
}

}  // namespace
