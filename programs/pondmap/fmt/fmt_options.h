// pondmap fmt's command line: its options, read into its request.
#ifndef PONDMAP_FMT_OPTIONS_H_
#define PONDMAP_FMT_OPTIONS_H_

#include <memory>

#include "cli/subcommand.h"

std::unique_ptr<pondmap::cli::Subcommand> fmtSubcommand();

#endif  // PONDMAP_FMT_OPTIONS_H_
