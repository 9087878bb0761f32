// pondmap's command line: the subcommands declare their options, this
// reads them, with help, the version and completion for a shell.
#ifndef PONDMAP_COMMAND_LINE_H_
#define PONDMAP_COMMAND_LINE_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <span>

#include "cli/subcommand.h"

namespace pondmap::cli {

// What the command line asks for, or the exit status to end with at once:
// 0 after --help or --version (written to standard output), the
// subcommand's failure status (2, unless it says otherwise) after a mistake
// (said on standard error, "pondmap: ..." and a hint at --help).
struct CommandLine {
  std::optional<int> exitStatus;
  MapOptions maps;
  size_t subcommand = 0;  // which of those given was asked for
  int failureStatus = 2;  // what a failure of pondmap itself ends with, as the subcommand has it
};

// Read the command line of `subcommands`, in the order --help lists them.
// A failed write of help is thrown (PondmapFailure).
CommandLine readCommandLine(int argc, char** argv, std::span<const std::unique_ptr<Subcommand>> subcommands);

}  // namespace pondmap::cli

#endif  // PONDMAP_COMMAND_LINE_H_
