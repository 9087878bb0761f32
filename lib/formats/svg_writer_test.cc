/*
 * Checks the escaping function directly on whole strings, then a small document made through the
 * writer. The document mixes an opened element with two that complete themselves, so it also pins
 * down which calls end in a line feed.
 */
#include "lib/formats/svg_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SvgWriterTest, EscapesEveryTextAndAttribute) {
  const struct {
    std::string_view input;
    std::string_view expected;
  } cases[] = {
      {"plain.map", "plain.map"},
      {R"(a<b&"c'.map)", "a&lt;b&amp;&quot;c&apos;.map"},
      {"]]></text><script>x</script>", "]]&gt;&lt;/text&gt;&lt;script&gt;x&lt;/script&gt;"},
      {"tab\tline\ncr\r", "tab\tline\ncr\r"},                          // allowed in XML 1.0
      {"bell\a esc\x1b nul", "bell\xef\xbf\xbd esc\xef\xbf\xbd nul"},  // not allowed: U+FFFD
      {"caf\xc3\xa9 \xff", "caf\xc3\xa9 \xef\xbf\xbd"},                // invalid UTF-8: U+FFFD
      {"\xef\xbf\xbe", "\xef\xbf\xbd"},                                // U+FFFE is no XML character
  };
  for (const auto& c : cases) {
    std::string out;
    appendXmlEscaped(out, c.input);
    EXPECT_EQ(out, c.expected) << testing::PrintToString(std::string(c.input));
  }
}

TEST(SvgWriterTest, NestsElements) {
  std::string out;
  SvgWriter svg(out);
  svg.open("g", {{"id", "map-0"}});
  // 1.005 is stored slightly below its decimal value, so times 100 it rounds to 100 and prints as
  // 1; -0.001 rounds to minus zero and prints as 0.
  svg.element("circle", {{"cx", svgNumber(1.005)}, {"cy", svgNumber(-0.001)}, {"r", svgNumber(12.3456)}});
  svg.textElement("title", {}, "x<y");
  // Ends the g, because neither circle nor title was left open.
  svg.close();
  EXPECT_EQ(out,
            "<g id=\"map-0\">\n"
            "<circle cx=\"1\" cy=\"0\" r=\"12.35\"/>\n"
            "<title>x&lt;y</title>\n"
            "</g>\n");
}

}  // namespace
