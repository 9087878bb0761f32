// pondmap export's command line: the format and layers, where the grid lies,
// and how a dataset already there is treated, read into its request.
#ifndef PONDMAP_EXPORT_OPTIONS_H_
#define PONDMAP_EXPORT_OPTIONS_H_

#include <memory>

#include "cli/subcommand.h"

namespace pondmap::export_ {

std::unique_ptr<cli::Subcommand> subcommand();

}  // namespace pondmap::export_

#endif  // PONDMAP_EXPORT_OPTIONS_H_
