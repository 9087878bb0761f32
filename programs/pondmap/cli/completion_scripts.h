// The completion script of each shell pondmap completes in, written from
// the model of its command line: bash's function, zsh's _arguments lines,
// fish's complete commands.
#ifndef PONDMAP_COMPLETION_SCRIPTS_H_
#define PONDMAP_COMPLETION_SCRIPTS_H_

#include <string>
#include <vector>

#include "cli/completion_model.h"

namespace pondmap::cli {

std::string bashScript(const std::vector<CommandModel>& commands);
std::string zshScript(const std::vector<CommandModel>& commands);
std::string fishScript(const std::vector<CommandModel>& commands);

}  // namespace pondmap::cli

#endif  // PONDMAP_COMPLETION_SCRIPTS_H_
