/*
 * Builds the fish completion script as one string: a fixed head, a line for each subcommand, then
 * the lines for each subcommand's options and positional arguments. The head comes first because
 * it defines the fish functions that later lines call, and because it turns file completion off
 * for pondmap, which lines for file options then turn on again. Those functions run in the user's
 * shell at each completion, while the words and help texts are fixed when the script is written.
 */
#include <string>
#include <vector>

#include "cli/completion_scripts.h"

namespace pondmap::cli {

namespace {

// __pondmap_list takes its arguments in pairs, word then meaning, so each word needs a second
// argument even if empty. For the token "--columns=map,path," it drops "--columns=", keeps
// "map,path," as the prefix and offers "map,path,x" but not map again.
constexpr const char* kFishHead =
    "# fish completion for pondmap, written by `pondmap completion fish` from its\n"
    "# declarations of subcommands and options.\n"
    "\n"
    "# An item of the comma-separated list the token ends in, from the words\n"
    "# given, each followed by what it means, but none the list holds already.\n"
    "function __pondmap_list\n"
    "    set -l token (commandline -ct | string replace -r -- '^--[^=]*=' '')\n"
    "    set -l prefix (string match -r -- '^.*,' $token)\n"
    "    set -l given (string split , -- $prefix)\n"
    "    for i in (seq 1 2 (count $argv))\n"
    "        contains -- $argv[$i] $given; or printf '%s%s\\t%s\\n' $prefix $argv[$i] $argv[(math $i + 1)]\n"
    "    end\n"
    "end\n"
    "\n"
    "# Map files, and folders, whose map files are read.\n"
    "# The token as typed, its quotes and escapes taken off; the names\n"
    "# NUL-separated, so that one holding a line feed stays one.\n"
    "function __pondmap_maps\n"
    "    set -l token (commandline -ct | string unescape)\n"
    "    for path in $token*/ $token*.map\n"
    "        printf '%s\\0' $path\n"
    "    end\n"
    "end\n"
    "\n"
    "complete -c pondmap -f\n"
    "complete -c pondmap -n __fish_use_subcommand -l help -d 'Print the help and exit'\n"
    "complete -c pondmap -n __fish_use_subcommand -l version -d 'Print the version and exit'\n";

// The words, each followed by what it means (or nothing, so that fish does
// not repeat the option's help after each), as arguments inside the
// single quotes of -a: each text between double quotes.
std::string fishDescribedWords(const ValueWords& words) {
  std::string arguments;
  for (size_t i = 0; i < words.words.size(); ++i) {
    std::string text;
    // Where a word has no description the text is empty but still written, which keeps the pairs
    // in step: csv and tsv without meanings give csv "" tsv "".
    for (const char ch : i < words.descriptions.size() ? words.descriptions[i] : "") {
      if (ch == '"' || ch == '$' || ch == '\\') text += '\\';
      text += ch;
    }
    // Two layers of quoting: the loop above escapes for the double quotes, then insideQuotes for
    // the single quotes that the caller puts around the whole argument.
    arguments += " " + words.words[i] + " \"" + insideQuotes(text) + "\"";
  }
  return arguments;
}

// fish's -s and -l want names without dashes, so "-o" becomes " -s o" and "--format" becomes " -l
// format". A flag gets no -x or -r, since it takes no value.
std::string fishOptionLine(const std::string& when, const OptionModel& option) {
  std::string line = when;
  for (const std::string& name : option.shorts) line += " -s " + name.substr(1);
  for (const std::string& name : option.longs) line += " -l " + name.substr(2);
  // printf repeats its format until its arguments run out, so one call prints a line for each word
  // and meaning.
  if (option.takesValue && option.words) {
    line += option.words->commaList
                ? " -x -a '(__pondmap_list" + fishDescribedWords(*option.words) + ")'"
                : " -x -a '(printf \"%s\\t%s\\n\"" + fishDescribedWords(*option.words) + ")'";
  } else if (option.takesValue) {
    // -F brings back the file names that the head's -f turned off; -x asks for a value and offers
    // none.
    line += option.files ? " -r -F" : " -x";
  }
  return line + " -d '" + insideQuotes(option.help) + "'\n";
}

}  // namespace

std::string fishScript(const std::vector<CommandModel>& commands) {
  std::string script = kFishHead;
  for (const CommandModel& command : commands) {
    script += "complete -c pondmap -n __fish_use_subcommand -a " + command.name + " -d '" +
              insideQuotes(command.help) + "'\n";
  }
  // `when` limits each line to command lines that already hold this subcommand, so an option name
  // shared by two subcommands keeps its own help and values in each.
  for (const CommandModel& command : commands) {
    const std::string when = "complete -c pondmap -n '__fish_seen_subcommand_from " + command.name + "'";
    for (const OptionModel& option : command.options) script += fishOptionLine(when, option);
    // Fixed words win over map files. A subcommand with neither gets no line here.
    if (command.positionalWords) {
      script += when + " -x -a '" + joinedWords(command.positionalWords->words) + "'\n";
    } else if (command.maps) {
      script += when + " -a '(__pondmap_maps | string split0)'\n";
    }
  }
  return script;
}

}  // namespace pondmap::cli
