/*
 * Cuts a text at a separator in one shared loop; the views returned hold only while the text does.
 */
#include "common/text_split.h"

#include <algorithm>

namespace pondmap {

namespace {

std::vector<std::string_view> piecesOf(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  // "<=" gives the empty last piece: for "a,", start reaches 2, the size, and "" is added.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find(separator, start), text.size());
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

}  // namespace

std::vector<std::string_view> linesOf(std::string_view text) { return piecesOf(text, '\n'); }

std::vector<std::string_view> commaItemsOf(std::string_view list) { return piecesOf(list, ','); }

}  // namespace pondmap
