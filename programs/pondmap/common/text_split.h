// Text cut into its pieces, one rule each, for every part that reads lines
// of a text or items of a list: views into the text, nothing copied.
#ifndef PONDMAP_TEXT_SPLIT_H_
#define PONDMAP_TEXT_SPLIT_H_

#include <string_view>
#include <vector>

namespace pondmap {

// The lines of `text`, cut at each line feed, without it (a carriage
// return before it stays): what follows the last line feed is a line too,
// so "a\nb" is {"a", "b"}, "a\n" is {"a", ""} and "" is {""}.
std::vector<std::string_view> linesOf(std::string_view text);

// The items of a comma-separated list ("h,d_segment"), each as written,
// empty ones too: "a,,b" is {"a", "", "b"} and "" is {""}.
std::vector<std::string_view> commaItemsOf(std::string_view list);

}  // namespace pondmap

#endif  // PONDMAP_TEXT_SPLIT_H_
