// pondmap fmt's command line: its options, read into its request.
#ifndef PONDMAP_FMT_OPTIONS_H_
#define PONDMAP_FMT_OPTIONS_H_

#include <memory>

#include "cli/subcommand.h"

namespace pondmap::fmt {

std::unique_ptr<cli::Subcommand> subcommand();

}  // namespace pondmap::fmt

#endif  // PONDMAP_FMT_OPTIONS_H_
