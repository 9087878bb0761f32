/*
 * Builds the bash completion script as one string: fixed helper functions, a branch for when no
 * subcommand is typed yet, then a branch for each CommandModel. kBashFunctions ends inside
 * _pondmap at an open "case $command in", so bashScript has to add the branches and then close the
 * case and the function. Words go between double quotes unescaped, so they must hold nothing the
 * shell would expand there.
 */
#include <string>
#include <vector>

#include "cli/completion_scripts.h"

namespace pondmap::cli {

namespace {

// In _pondmap_words, the words "a b c" and the typed "a,b," give given=a,b, which takes a and b
// out of the words; the prefix becomes "a,b," and the word empty, so "a,b,c" is offered.
// _pondmap_files needs nullglob so that a pattern without matches yields no name, and puts the
// user's setting back afterwards.
constexpr const char* kBashFunctions =
    "# bash completion for pondmap, written by `pondmap completion bash` from its\n"
    "# declarations of subcommands and options.\n"
    "\n"
    "# Complete the word $2 from the words $1; with $3 set, an item of the\n"
    "# comma-separated list $2 ends in, not one the list holds already; $4\n"
    "# goes in front of each.\n"
    "_pondmap_words() {\n"
    "  local prefix=$4 word=$2 words=\" $1 \" given item\n"
    "  if [[ -n $3 && $word == *,* ]]; then\n"
    "    given=${word%,*}\n"
    "    for item in ${given//,/ }; do words=${words// $item / }; done\n"
    "    prefix+=$given,; word=${word##*,}\n"
    "  fi\n"
    "  COMPREPLY=($(compgen -P \"$prefix\" -W \"$words\" -- \"$word\"))\n"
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
  // The third argument is written even when empty, because the prefix must come fourth.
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
    // All spellings of an option share one pattern, such as "-o|--output) ".
    values += "        " + joinedWords(optionNames, "|") + ") ";
    // Without fixed words, a file option completes names and another value ends with nothing
    // offered, rather than going on to options or maps.
    if (!option.words) {
      values += option.files ? "_pondmap_files \"$cur\"; return ;;\n" : "return ;;\n";
      continue;
    }
    values += bashWordsCall(*option.words, "$cur", "");
    // For -W the pattern is "-W?*", the letter with at least one character after it. ${cur#-W}
    // takes the letter off for matching and the prefix puts it back on each result.
    for (const std::string& name : option.shorts) {
      attached += "        ";
      attached += name;
      attached += "?*) ";
      attached += bashWordsCall(*option.words, "${cur#" + name + "}", name);
    }
  }
  // The order counts, as bash takes the first pattern that fits: the attached patterns must stand
  // before "-*", which would otherwise catch "-Wno-NAME" and offer option names.
  std::string branch = "    " + command.name + ")\n      case $prev in\n" + values;
  branch += "      esac\n      case $cur in\n" + attached;
  branch += "        -*) COMPREPLY=($(compgen -W \"" + joinedWords(all) +
            "\" -- \"$cur\")); return ;;\n      esac\n";
  // Fixed words go before map files; a subcommand with neither offers nothing here.
  if (command.positionalWords) {
    branch += "      _pondmap_words \"" + joinedWords(command.positionalWords->words) + "\" \"$cur\"\n";
  } else if (command.maps) {
    branch += "      _pondmap_maps \"$cur\"\n";
  }
  return branch + "      ;;\n";
}

}  // namespace

std::string bashScript(const std::vector<CommandModel>& commands) {
  std::string script = kBashFunctions;
  // The command is empty while no word before the cursor lacks a leading dash, so the global
  // options or the subcommands' names are offered.
  script += "    \"\")\n      if [[ $cur == -* ]]; then\n";
  script += "        COMPREPLY=($(compgen -W \"--help --version\" -- \"$cur\"))\n      else\n";
  script += "        COMPREPLY=($(compgen -W \"" + joinedWords(commandNames(commands)) + "\" -- \"$cur\"))\n";
  script += "      fi\n      ;;\n";
  for (const CommandModel& command : commands) script += bashCommandCase(command);
  return script + "  esac\n}\n\ncomplete -F _pondmap pondmap\n";
}

}  // namespace pondmap::cli
