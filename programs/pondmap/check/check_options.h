// pondmap check's command line: its options and formats, its rules' flags
// (-W, --list-warnings, --explain), read into its request.
#ifndef PONDMAP_CHECK_OPTIONS_H_
#define PONDMAP_CHECK_OPTIONS_H_

#include <memory>

#include "cli/subcommand.h"

namespace pondmap::check {

std::unique_ptr<cli::Subcommand> subcommand();

}  // namespace pondmap::check

#endif  // PONDMAP_CHECK_OPTIONS_H_
