// Completion for bash, zsh and fish, written from the subcommands and
// options as CLI11 holds them once declared: names, which take a value,
// the words a value can be (from the checks that take them) and which
// take files. Nothing is listed twice, so completion cannot drift from
// what pondmap accepts.
#ifndef PONDMAP_SHELL_COMPLETION_H_
#define PONDMAP_SHELL_COMPLETION_H_

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>

namespace pondmap::cli {

// The shells there is a script for.
inline constexpr const char* kCompletionShells[] = {"bash", "zsh", "fish"};

// The script that teaches `shell` pondmap's command line, as `app` declares
// it; empty for a shell there is none for.
std::string completionScript(CLI::App& app, std::string_view shell);

}  // namespace pondmap::cli

#endif  // PONDMAP_SHELL_COMPLETION_H_
