// pondmap lsp on the command line: the language server over standard input
// and output, as an editor starts it.
#ifndef PONDMAP_LSP_OPTIONS_H_
#define PONDMAP_LSP_OPTIONS_H_

#include <memory>

#include "cli/subcommand.h"

namespace pondmap::lsp {

std::unique_ptr<cli::Subcommand> subcommand();

}  // namespace pondmap::lsp

#endif  // PONDMAP_LSP_OPTIONS_H_
