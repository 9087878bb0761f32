// pondmap closest's command line: its options and formats, read into its
// request.
#ifndef PONDMAP_CLOSEST_OPTIONS_H_
#define PONDMAP_CLOSEST_OPTIONS_H_

#include <memory>

#include "cli/subcommand.h"

std::unique_ptr<pondmap::cli::Subcommand> closestSubcommand();

#endif  // PONDMAP_CLOSEST_OPTIONS_H_
