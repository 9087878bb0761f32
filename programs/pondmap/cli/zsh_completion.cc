/*
 * Writes the zsh completion script as three fixed pieces with generated lines between them.
 * zshScript puts a name and help line per subcommand after the head, and a case branch per
 * subcommand after the middle piece. Each branch is one _arguments call, built from option lines
 * whose value part comes from zshAction. Text passes through two layers of quoting, so the order
 * of escaping matters.
 */
#include <string>
#include <vector>

#include "cli/completion_scripts.h"

namespace pondmap::cli {

namespace {

// The head stops inside the `commands=(` array, which kZshArguments closes before it opens the
// `case $words[1] in` that kZshTail closes. No piece is valid zsh alone, and what goes between
// them must fit the construct left open.
constexpr const char* kZshHead =
    "#compdef pondmap\n"
    "# zsh completion for pondmap, written by `pondmap completion zsh` from its\n"
    "# declarations of subcommands and options.\n"
    "\n"
    "_pondmap() {\n"
    "  local curcontext=$curcontext state state_descr line ret=1\n"
    "  typeset -A opt_args\n"
    "  _arguments -C \\\n"
    "    '(- *)--help[Print the help and exit]' \\\n"
    "    '(- *)--version[Print the version and exit]' \\\n"
    "    '1:subcommand:->command' \\\n"
    "    '*::argument:->argument' && ret=0\n"
    "  case $state in\n"
    "    command)\n"
    "      local -a commands=(\n";

constexpr const char* kZshArguments =
    "      )\n"
    "      _describe -t commands 'pondmap subcommand' commands && ret=0\n"
    "      ;;\n"
    "    argument)\n"
    "      curcontext=${curcontext%:*:*}:pondmap-$words[1]:\n"
    "      case $words[1] in\n";

// In _pondmap_list, compset moves everything up to the last comma into IPREFIX, and what follows
// its last = is split at commas into `given`. After --layers=a,b, the words a and b are thus left
// out. The loop steps by two because the arguments come as word and meaning in turn, the order
// zshAction writes them in.
constexpr const char* kZshTail =
    "      esac\n"
    "      ;;\n"
    "  esac\n"
    "  return ret\n"
    "}\n"
    "\n"
    "# An item of the comma-separated list the word ends in, from the words\n"
    "# given, each followed by what it means, but none the list holds already.\n"
    "_pondmap_list() {\n"
    "  compset -P '*,'\n"
    "  local -a given=(${(s:,:)IPREFIX##*=}) words shown\n"
    "  local i\n"
    "  for (( i = 1; i < $#; i += 2 )); do\n"
    "    (( ${given[(Ie)$argv[i]]} )) && continue\n"
    "    words+=($argv[i]); shown+=(\"$argv[i]  -- $argv[i+1]\")\n"
    "  done\n"
    "  compadd -S , -q -l -d shown -a words\n"
    "}\n"
    "\n"
    "_pondmap \"$@\"\n";

// What a word means, for zsh: between double quotes inside an option's
// single quotes, its colons escaped from _arguments (which parts an
// option's line at them).
std::string zshDescription(const ValueWords& words, size_t i) {
  // A word without a description gets an empty one and is still offered. The backslashes for the
  // inner double quotes go in first, then insideQuotes treats the result for the outer single
  // quotes.
  std::string text;
  for (const char ch : i < words.descriptions.size() ? words.descriptions[i] : "") {
    if (ch == '"' || ch == '$' || ch == '\\' || ch == '`' || ch == ':') text += '\\';
    text += ch;
  }
  return insideQuotes(text);
}

// The words with what each means: _pondmap_list's word "meaning" pairs for a list,
// else _arguments' ((word\:"meaning" ...)).
std::string zshAction(const OptionModel& option) {
  // The lone space as action tells _arguments that a value is due but that there is nothing to
  // offer for it.
  if (!option.words) return option.files ? ":FILE:_files" : ":VALUE: ";
  const ValueWords& words = *option.words;
  std::string action = words.commaList ? ":LIST:_pondmap_list" : ":VALUE:((";
  // For words a and b meaning x and y, a list gives `:LIST:_pondmap_list a "x" b "y"`, and a
  // single value gives `:VALUE:((a\:"x" b\:"y"))`.
  for (size_t i = 0; i < words.words.size(); ++i) {
    action += words.commaList
                  ? " " + words.words[i] + " \"" + zshDescription(words, i) + "\""
                  : (i == 0 ? "" : " ") + words.words[i] + "\\:\"" + zshDescription(words, i) + "\"";
  }
  return words.commaList ? action : action + "))";
}

std::string zshOptionLine(const OptionModel& option) {
  const std::vector<std::string> names = namesOf(option);
  std::vector<std::string> forms;
  // For _arguments, + after a short name lets the value follow in the same word or the next, and =
  // after a long name lets it follow an equals sign or come as the next word.
  for (const std::string& name : option.shorts) forms.push_back(name + (option.takesValue ? "+" : ""));
  for (const std::string& name : option.longs) forms.push_back(name + (option.takesValue ? "=" : ""));
  const std::string body =
      "[" + insideQuotes(option.help) + "]" + (option.takesValue ? zshAction(option) : "");
  // The leading * lets the option be given again, so this form carries no list of names to
  // exclude.
  if (option.repeats)
    return "'*'" + (forms.size() == 1 ? forms[0] : "{" + joinedWords(forms, ",") + "}") + "'" + body + "'";
  if (forms.size() == 1) return "'" + forms[0] + body + "'";
  // The names in parentheses are no longer offered once one of them is given. The braces stand
  // outside the single quotes because the shell must expand them: {-o+,--output=} becomes two
  // specifications sharing one body.
  return "'(" + joinedWords(names) + ")'{" + joinedWords(forms, ",") + "}'" + body + "'";
}

std::string zshCommandCase(const CommandModel& command) {
  std::string branch = "        " + command.name + ")\n          _arguments -s -S";
  for (const OptionModel& option : command.options) branch += " \\\n            " + zshOptionLine(option);
  // Fixed words win over maps, and a subcommand with neither completes its options only. In the
  // map pattern, (-.) keeps regular files, symbolic links to them included.
  if (command.positionalWords) {
    branch += " \\\n            '1:VALUE:(" + joinedWords(command.positionalWords->words) + ")'";
  } else if (command.maps) {
    branch += " \\\n            '*:map file:_files -g \"*.map(-.)\"'";
  }
  return branch + " && ret=0\n          ;;\n";
}

}  // namespace

std::string zshScript(const std::vector<CommandModel>& commands) {
  std::string script = kZshHead;
  for (const CommandModel& command : commands)
    script += "        '" + command.name + ":" + insideQuotes(command.help) + "'\n";
  script += kZshArguments;
  for (const CommandModel& command : commands) script += zshCommandCase(command);
  return script + kZshTail;
}

}  // namespace pondmap::cli
