// How deep a TOML text nests, counted before a parser sees it: toml++ reads
// each level by a recursive call, and a key of enough parts overflows the
// stack of the program that reads it.
#ifndef PONDMAP_TOML_NESTING_H_
#define PONDMAP_TOML_NESTING_H_

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace pondmap {

// Where `text` nests deeper than `most` levels, its line and column from 1,
// or nothing. Each part of a dotted key ("a.b.c" is three, in a table's
// header too) and each bracket open around it counts a level, an inline
// table as many as the parts of its key; strings and comments are passed
// over.
std::optional<std::pair<size_t, size_t>> whereNestedDeeper(std::string_view text, size_t most);

}  // namespace pondmap

#endif  // PONDMAP_TOML_NESTING_H_
