#include "export/export_layers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace pondmap::export_ {

namespace {

// The arguments of a macro line: words, or text in double quotes.
std::vector<std::string> argumentsOf(std::string_view line) {
  std::vector<std::string> arguments;
  for (size_t at = 0; at < line.size();) {
    if (line[at] == ' ') {
      ++at;
    } else if (line[at] == '"') {
      const size_t end = std::min(line.find('"', at + 1), line.size());
      arguments.emplace_back(line.substr(at + 1, end - at - 1));
      at = end + 1;
    } else {
      const size_t end = std::min(line.find(' ', at), line.size());
      arguments.emplace_back(line.substr(at, end - at));
      at = end;
    }
  }
  return arguments;
}

// The words the manual sets in bold in its paragraph on `layer` (".TP",
// ".B layer", then the text up to the next paragraph): those of ".B", and
// the first, third, ... of ".BR".
std::vector<std::string> boldWordsOn(const std::string& page, std::string_view layer) {
  const std::string start = ".TP\n.B " + std::string(layer) + "\n";
  const size_t at = page.find(start);
  if (at == std::string::npos) return {};
  std::istringstream lines(page.substr(at + start.size()));
  std::vector<std::string> bold;
  for (std::string line; std::getline(lines, line) && !line.starts_with(".TP") && !line.starts_with(".PP");) {
    const bool allBold = line.starts_with(".B "), alternating = line.starts_with(".BR ");
    if (!allBold && !alternating) continue;
    const std::vector<std::string> arguments = argumentsOf(std::string_view(line).substr(line.find(' ') + 1));
    for (size_t i = 0; i < arguments.size(); ++i) {
      if (allBold || i % 2 == 0) bold.push_back(arguments[i]);
    }
  }
  return bold;
}

// The manual lists each layer's fields, in the table's order: the one
// table every format reads is the one the reader of the manual is told.
TEST(ExportLayersTest, TheManualListsEachLayersFieldsInOrder) {
  std::ifstream file(PONDMAP_MANUAL);
  std::stringstream page;
  page << file.rdbuf();
  ASSERT_FALSE(page.str().empty()) << PONDMAP_MANUAL;
  for (const Layer layer :
       {Layer::kPaths, Layer::kPonds, Layer::kPondOutlines, Layer::kVertices, Layer::kClosest}) {
    const std::vector<std::string> bold = boldWordsOn(page.str(), nameOf(layer));
    size_t next = 0;
    for (const LayerField& field : fieldsOf(layer)) {
      while (next < bold.size() && bold[next] != field.name) ++next;
      EXPECT_LT(next, bold.size()) << nameOf(layer) << ": " << field.name
                                   << " is not listed, or out of order";
    }
    if (layer == Layer::kPondOutlines) {
      EXPECT_EQ(std::count(bold.begin(), bold.end(), "area"), 0) << "an outline has no area field";
    }
  }
}

}  // namespace

}  // namespace pondmap::export_
