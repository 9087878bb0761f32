// What completion needs of pondmap's command line, read from CLI11's
// declarations: each subcommand's options, which take a value, the words a
// value can be, which take files; and the text helpers the scripts share.
#ifndef PONDMAP_COMPLETION_MODEL_H_
#define PONDMAP_COMPLETION_MODEL_H_

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/option_checks.h"

namespace pondmap::cli {

// What completion needs of one option.
struct OptionModel {
  std::vector<std::string> longs;   // "--format"
  std::vector<std::string> shorts;  // "-o"
  std::string help;
  bool takesValue = false;
  bool repeats = false;
  bool files = false;  // its value names a file
  std::optional<ValueWords> words;
};

// What completion needs of one subcommand.
struct CommandModel {
  std::string name;
  std::string help;
  std::vector<OptionModel> options;
  bool maps = false;                          // it takes map files and folders
  std::optional<ValueWords> positionalWords;  // or a word of these
};

std::vector<CommandModel> modelOf(CLI::App& app);

// Text to go between single quotes in any of the three shells: each quote
// closes the string, adds an escaped quote and opens it again.
std::string insideQuotes(const std::string& text);

std::string joinedWords(const std::vector<std::string>& words, std::string_view between = " ");

// An option's names, short ones first.
std::vector<std::string> namesOf(const OptionModel& option);

std::vector<std::string> commandNames(const std::vector<CommandModel>& commands);

}  // namespace pondmap::cli

#endif  // PONDMAP_COMPLETION_MODEL_H_
