// pondmap pairs' command line: its options and formats, read into its
// request.
#ifndef PONDMAP_PAIRS_OPTIONS_H_
#define PONDMAP_PAIRS_OPTIONS_H_

#include <memory>

#include "cli/subcommand.h"

namespace pondmap::pairs {

std::unique_ptr<cli::Subcommand> subcommand();

}  // namespace pondmap::pairs

#endif  // PONDMAP_PAIRS_OPTIONS_H_
