/*
 * Adds the lsp subcommand to the command line and, when it is chosen, runs the language server on
 * the standard streams until the session ends.
 */
#include "lsp/lsp_options.h"

#include <string>
#include <vector>

#include "lsp/lsp_server.h"
#include "lsp/lsp_transport.h"

namespace pondmap::lsp {

namespace {

using cli::MapOptions;

class Lsp : public cli::Subcommand {
 public:
  CLI::App* declare(CLI::App& app, MapOptions& /*maps*/) override {
    CLI::App* lsp = app.add_subcommand(
        "lsp",
        "A language server for map files, for editors: check's findings as you type, fmt, check --fix");
    lsp->footer(
        "Speaks the Language Server Protocol on standard input and output, as an editor starts it; see the\n"
        "manual for Neovim's and VS Code's settings. Besides the findings, formatting and mends, hovering\n"
        "over a path or vertex line shows its smallest height (over a count, what it counts), inlay hints\n"
        "show each vertex's, and the paths and each pond's vertices fold.\n\n"
        "Example (Neovim): vim.lsp.start_client({ name = 'pondmap', cmd = { 'pondmap', 'lsp' } })");
    return lsp;
  }

  // The maps arrive from the editor as messages, so no file need be named on the command line.
  bool needsMaps() const override { return false; }

  int run(const MapOptions& /*maps*/, const std::vector<std::string>& /*files*/, BufferedOutput& /*out*/,
          Report& /*report*/) override {
    // The exit status is the session's: 0 where the editor sent shutdown before it left, else 1.
    return serve(standardStreams());
  }
};

}  // namespace

std::unique_ptr<cli::Subcommand> subcommand() { return std::make_unique<Lsp>(); }

}  // namespace pondmap::lsp
