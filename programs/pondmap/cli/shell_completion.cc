/*
 * Reads the declared subcommands into command models once, then hands those to the writer for the
 * shell asked for, so the three scripts share one source.
 */
#include "cli/shell_completion.h"

#include <vector>

#include "cli/completion_model.h"
#include "cli/completion_scripts.h"

namespace pondmap::cli {

std::string completionScript(CLI::App& app, std::string_view shell) {
  const std::vector<CommandModel> commands = modelOf(app);
  if (shell == "bash") return bashScript(commands);
  if (shell == "zsh") return zshScript(commands);
  if (shell == "fish") return fishScript(commands);
  return "";
}

}  // namespace pondmap::cli
