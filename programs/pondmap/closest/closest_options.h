// pondmap closest's command line: its options and formats, read into its
// request.
#ifndef PONDMAP_CLOSEST_OPTIONS_H_
#define PONDMAP_CLOSEST_OPTIONS_H_

#include <memory>

#include "cli/subcommand.h"

namespace pondmap::closest {

std::unique_ptr<cli::Subcommand> subcommand();

}  // namespace pondmap::closest

#endif  // PONDMAP_CLOSEST_OPTIONS_H_
