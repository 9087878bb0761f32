// pondmap pairs' command line: its options and formats, read into its
// request.
#ifndef PONDMAP_PAIRS_OPTIONS_H_
#define PONDMAP_PAIRS_OPTIONS_H_

#include <memory>

#include "cli/subcommand.h"

std::unique_ptr<pondmap::cli::Subcommand> pairsSubcommand();

#endif  // PONDMAP_PAIRS_OPTIONS_H_
