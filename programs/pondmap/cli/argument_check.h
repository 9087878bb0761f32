// A look over the command line before CLI11 reads it, for the mistakes its
// own messages would say poorly: a subcommand or an option that does not
// exist (with the nearest one suggested, and for a file whose name starts with "-", how to
// give it), and an option given twice with different values.
#ifndef PONDMAP_ARGUMENT_CHECK_H_
#define PONDMAP_ARGUMENT_CHECK_H_

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace pondmap::cli {

// Throws CLI::ValidationError naming the mistake, in pondmap's words.
void checkArguments(const CLI::App& app, int argc, char** argv);

// The name of `known` nearest to `given`, where one is near enough to be
// what was meant: a few edits away, the one name a word cut short begins,
// or the long option whose first letter a single-letter option gives;
// empty where none is.
std::string nearestOf(std::string_view given, const std::vector<std::string>& known);

}  // namespace pondmap::cli

#endif  // PONDMAP_ARGUMENT_CHECK_H_
