#include "cli/shell_completion.h"

#include <vector>

#include "cli/completion_model.h"

namespace pondmap::cli {

namespace {

// ---- bash ----

constexpr const char* kBashFunctions =
    "# bash completion for pondmap, written by `pondmap completion bash` from its\n"
    "# declarations of subcommands and options.\n"
    "\n"
    "# Complete the word $2 from the words $1; with $3 set, an item of the\n"
    "# comma-separated list $2 ends in; $4 goes in front of each.\n"
    "_pondmap_words() {\n"
    "  local prefix=$4 word=$2\n"
    "  if [[ -n $3 && $word == *,* ]]; then prefix+=${word%,*},; word=${word##*,}; fi\n"
    "  COMPREPLY=($(compgen -P \"$prefix\" -W \"$1\" -- \"$word\"))\n"
    "  [[ -n $3 ]] && compopt -o nospace\n"
    "}\n"
    "\n"
    "# The names that begin with the word $1 as typed (its quote or\n"
    "# backslashes taken off), each whole: compgen's lines would split a\n"
    "# name that holds a line feed in two. With $2, folders and the names\n"
    "# that end in it only.\n"
    "_pondmap_files() {\n"
    "  compopt -o filenames\n"
    "  local word=$1 name restore\n"
    "  case $word in \\'*) word=${word#\\'} ;; \\\"*) word=${word#\\\"} ;; *) word=${word//\\\\/} ;; esac\n"
    "  restore=$(shopt -p nullglob)\n"
    "  shopt -s nullglob\n"
    "  COMPREPLY=()\n"
    "  for name in \"$word\"*; do\n"
    "    if [[ -z $2 || -d $name || $name == *\"$2\" ]]; then COMPREPLY+=(\"$name\"); fi\n"
    "  done\n"
    "  eval \"$restore\"\n"
    "}\n"
    "\n"
    "# Map files, and folders, whose map files are read.\n"
    "_pondmap_maps() {\n"
    "  _pondmap_files \"$1\" .map\n"
    "}\n"
    "\n"
    "_pondmap() {\n"
    "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} command=\"\" i\n"
    "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
    "    if [[ ${COMP_WORDS[i]} != -* ]]; then command=${COMP_WORDS[i]}; break; fi\n"
    "  done\n"
    "  # bash splits --option=value at the \"=\".\n"
    "  if [[ $cur == = ]]; then\n"
    "    cur=\"\"\n"
    "  elif [[ $prev == = ]]; then\n"
    "    prev=${COMP_WORDS[COMP_CWORD-2]}\n"
    "  fi\n"
    "  case $command in\n";

// A call of _pondmap_words that completes `word` from `words`, ending the
// completion.
std::string bashWordsCall(const ValueWords& words, const std::string& word, const std::string& prefix) {
  std::string call = "_pondmap_words \"";
  call += joinedWords(words.words);
  call += "\" \"";
  call += word;
  call += words.commaList ? "\" list" : "\" \"\"";
  if (!prefix.empty()) call += " " + prefix;
  call += "; return ;;\n";
  return call;
}

// The branch of the completion function for one subcommand: the value of
// the option before the cursor, else an option, else its arguments.
std::string bashCommandCase(const CommandModel& command) {
  std::string values;    // case $prev: the option whose value is being typed
  std::string attached;  // single-letter options whose words follow at once (-Wno-NAME)
  std::vector<std::string> all;
  for (const OptionModel& option : command.options) {
    const std::vector<std::string> optionNames = namesOf(option);
    all.insert(all.end(), optionNames.begin(), optionNames.end());
    if (!option.takesValue) continue;
    values += "        " + joinedWords(optionNames, "|") + ") ";
    if (!option.words) {
      values += option.files ? "_pondmap_files \"$cur\"; return ;;\n" : "return ;;\n";
      continue;
    }
    values += bashWordsCall(*option.words, "$cur", "");
    for (const std::string& name : option.shorts) {
      attached += "        ";
      attached += name;
      attached += "?*) ";
      attached += bashWordsCall(*option.words, "${cur#" + name + "}", name);
    }
  }
  std::string branch = "    " + command.name + ")\n      case $prev in\n" + values;
  branch += "      esac\n      case $cur in\n" + attached;
  branch += "        -*) COMPREPLY=($(compgen -W \"" + joinedWords(all) +
            "\" -- \"$cur\")); return ;;\n      esac\n";
  if (command.positionalWords) {
    branch += "      _pondmap_words \"" + joinedWords(command.positionalWords->words) + "\" \"$cur\"\n";
  } else if (command.maps) {
    branch += "      _pondmap_maps \"$cur\"\n";
  }
  return branch + "      ;;\n";
}

std::string bashScript(const std::vector<CommandModel>& commands) {
  std::string script = kBashFunctions;
  script += "    \"\")\n      if [[ $cur == -* ]]; then\n";
  script += "        COMPREPLY=($(compgen -W \"--help --version\" -- \"$cur\"))\n      else\n";
  script += "        COMPREPLY=($(compgen -W \"" + joinedWords(commandNames(commands)) + "\" -- \"$cur\"))\n";
  script += "      fi\n      ;;\n";
  for (const CommandModel& command : commands) script += bashCommandCase(command);
  return script + "  esac\n}\n\ncomplete -F _pondmap pondmap\n";
}

// ---- zsh ----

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

constexpr const char* kZshTail =
    "      esac\n"
    "      ;;\n"
    "  esac\n"
    "  return ret\n"
    "}\n"
    "\n"
    "_pondmap \"$@\"\n";

std::string zshAction(const OptionModel& option) {
  if (option.words) {
    if (option.words->commaList) return ":LIST:_values -s , item " + joinedWords(option.words->words);
    return ":VALUE:(" + joinedWords(option.words->words) + ")";
  }
  return option.files ? ":FILE:_files" : ":VALUE: ";
}

std::string zshSpec(const OptionModel& option) {
  const std::vector<std::string> names = namesOf(option);
  std::vector<std::string> forms;
  for (const std::string& name : option.shorts) forms.push_back(name + (option.takesValue ? "+" : ""));
  for (const std::string& name : option.longs) forms.push_back(name + (option.takesValue ? "=" : ""));
  const std::string body =
      "[" + insideQuotes(option.help) + "]" + (option.takesValue ? zshAction(option) : "");
  if (option.repeats)
    return "'*'" + (forms.size() == 1 ? forms[0] : "{" + joinedWords(forms, ",") + "}") + "'" + body + "'";
  if (forms.size() == 1) return "'" + forms[0] + body + "'";
  return "'(" + joinedWords(names) + ")'{" + joinedWords(forms, ",") + "}'" + body + "'";
}

std::string zshCommandCase(const CommandModel& command) {
  std::string branch = "        " + command.name + ")\n          _arguments -s -S";
  for (const OptionModel& option : command.options) branch += " \\\n            " + zshSpec(option);
  if (command.positionalWords) {
    branch += " \\\n            '1:VALUE:(" + joinedWords(command.positionalWords->words) + ")'";
  } else if (command.maps) {
    branch += " \\\n            '*:map file:_files -g \"*.map(-.)\"'";
  }
  return branch + " && ret=0\n          ;;\n";
}

std::string zshScript(const std::vector<CommandModel>& commands) {
  std::string script = kZshHead;
  for (const CommandModel& command : commands)
    script += "        '" + command.name + ":" + insideQuotes(command.help) + "'\n";
  script += kZshArguments;
  for (const CommandModel& command : commands) script += zshCommandCase(command);
  return script + kZshTail;
}

// ---- fish ----

constexpr const char* kFishHead =
    "# fish completion for pondmap, written by `pondmap completion fish` from its\n"
    "# declarations of subcommands and options.\n"
    "\n"
    "# An item of the comma-separated list the token ends in, from the words given.\n"
    "function __pondmap_list\n"
    "    set -l token (commandline -ct | string replace -r -- '^--[^=]*=' '')\n"
    "    set -l prefix (string match -r -- '^.*,' $token)\n"
    "    for word in $argv\n"
    "        echo $prefix$word\n"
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

std::string fishOptionLine(const std::string& when, const OptionModel& option) {
  std::string line = when;
  for (const std::string& name : option.shorts) line += " -s " + name.substr(1);
  for (const std::string& name : option.longs) line += " -l " + name.substr(2);
  if (option.takesValue && option.words) {
    line += option.words->commaList ? " -x -a '(__pondmap_list " + joinedWords(option.words->words) + ")'"
                                    : " -x -a '" + joinedWords(option.words->words) + "'";
  } else if (option.takesValue) {
    line += option.files ? " -r -F" : " -x";
  }
  return line + " -d '" + insideQuotes(option.help) + "'\n";
}

std::string fishScript(const std::vector<CommandModel>& commands) {
  std::string script = kFishHead;
  for (const CommandModel& command : commands) {
    script += "complete -c pondmap -n __fish_use_subcommand -a " + command.name + " -d '" +
              insideQuotes(command.help) + "'\n";
  }
  for (const CommandModel& command : commands) {
    const std::string when = "complete -c pondmap -n '__fish_seen_subcommand_from " + command.name + "'";
    for (const OptionModel& option : command.options) script += fishOptionLine(when, option);
    if (command.positionalWords) {
      script += when + " -x -a '" + joinedWords(command.positionalWords->words) + "'\n";
    } else if (command.maps) {
      script += when + " -a '(__pondmap_maps | string split0)'\n";
    }
  }
  return script;
}

}  // namespace

std::string completionScript(CLI::App& app, std::string_view shell) {
  const std::vector<CommandModel> commands = modelOf(app);
  if (shell == "bash") return bashScript(commands);
  if (shell == "zsh") return zshScript(commands);
  if (shell == "fish") return fishScript(commands);
  return "";
}

}  // namespace pondmap::cli
