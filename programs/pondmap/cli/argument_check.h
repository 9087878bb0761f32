// A look over the command line before CLI11 reads it, for the mistakes its
// own messages would say poorly: a subcommand or an option that does not
// exist (with the nearest one suggested, and for a file whose name starts with "-", how to
// give it), and an option given twice with different values.
#ifndef PONDMAP_ARGUMENT_CHECK_H_
#define PONDMAP_ARGUMENT_CHECK_H_

#include <CLI/CLI.hpp>

namespace pondmap::cli {

// Throws CLI::ValidationError naming the mistake, in pondmap's words.
void checkArguments(const CLI::App& app, int argc, char** argv);

}  // namespace pondmap::cli

#endif  // PONDMAP_ARGUMENT_CHECK_H_
