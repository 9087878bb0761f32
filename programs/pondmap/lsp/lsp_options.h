// pondmap lsp on the command line: the language server over standard input
// and output, as an editor starts it.
#ifndef PONDMAP_LSP_OPTIONS_H_
#define PONDMAP_LSP_OPTIONS_H_

#include <memory>

#include "cli/subcommand.h"

std::unique_ptr<pondmap::cli::Subcommand> lspSubcommand();

#endif  // PONDMAP_LSP_OPTIONS_H_
