// pondmap draw's command line: its options and formats (SVG, PNG, PDF,
// HTML), read into its request, and where a picture may go.
#ifndef PONDMAP_DRAW_OPTIONS_H_
#define PONDMAP_DRAW_OPTIONS_H_

#include <memory>

#include "cli/subcommand.h"

namespace pondmap::draw {

std::unique_ptr<cli::Subcommand> subcommand();

}  // namespace pondmap::draw

#endif  // PONDMAP_DRAW_OPTIONS_H_
