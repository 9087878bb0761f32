/*
 * Turns CLI11's declarations into plain CommandModel values, from which the completion scripts are
 * written without asking CLI11 again. modelOf walks the subcommands and their options, cutting
 * each help text down with shortHelp, and the small functions after it put words and names into
 * the form the scripts need.
 */
#include "cli/completion_model.h"

namespace pondmap::cli {

namespace {

// The first clause of a help text, without its asides in words in
// parentheses, and without the characters that would need escaping inside
// the shells' brackets and double quotes.
std::string shortHelp(const std::string& help) {
  const std::string text = help.substr(0, help.find_first_of(";\n"));
  std::string clean;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    // A parenthesis that is never closed is kept as text.
    const std::size_t close = c == '(' ? text.find(')', at) : std::string::npos;
    if (close != std::string::npos) {
      const std::string_view aside(text.data() + at, close - at);
      // Only a lower-case letter makes it an aside: "(X,Y)" stays, while "Write it (a regular
      // file) now" becomes "Write it now", the space before the aside going with it.
      if (aside.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string_view::npos) {
        while (!clean.empty() && clean.back() == ' ') clean.pop_back();
        at = close;
        continue;
      }
    }
    // Single quotes pass through here; insideQuotes deals with those.
    if (std::string_view("[]\"\\`$").find(c) == std::string_view::npos) clean += c;
  }
  // Dropping an aside or a character can leave punctuation at the end.
  while (!clean.empty() && (clean.back() == ' ' || clean.back() == ',' || clean.back() == ':'))
    clean.pop_back();
  return clean;
}

}  // namespace

// Nothing can be escaped inside single quotes, so each quote closes them, adds an escaped one and
// opens them again: it's becomes it'\''s.
std::string insideQuotes(const std::string& text) {
  std::string quoted;
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted;
}

std::vector<CommandModel> modelOf(CLI::App& app) {
  std::vector<CommandModel> commands;
  for (CLI::App* command : app.get_subcommands({})) {
    CommandModel model{command->get_name(), shortHelp(command->get_description()), {}, false, std::nullopt};
    for (CLI::Option* option : command->get_options({})) {
      // Only a pure positional such as MAP; an option that also has dashed names is described
      // below.
      if (option->get_positional() && !option->nonpositional()) {
        model.positionalWords = valueWordsOf(*option);
        // A positional without fixed words is taken to be map files. Were there several
        // positionals, the last would decide.
        model.maps = !model.positionalWords;
        continue;
      }
      OptionModel described;
      for (const std::string& name : option->get_lnames()) described.longs.push_back("--" + name);
      for (const std::string& name : option->get_snames()) described.shorts.push_back("-" + name);
      described.help = shortHelp(option->get_description());
      // A flag expects no items, so it counts as taking no value.
      described.takesValue = option->get_items_expected_min() > 0;
      described.repeats = option->get_expected_max() > 1;
      // Relies on the type name given at declaration; a prefix is compared because CLI11 appends a
      // check's description, as in "FILE:...".
      described.files = option->get_type_name().starts_with("FILE");
      described.words = valueWordsOf(*option);
      model.options.push_back(std::move(described));
    }
    commands.push_back(std::move(model));
  }
  return commands;
}

std::string joinedWords(const std::vector<std::string>& words, std::string_view between) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : std::string(between)) + word;
  return text;
}

std::vector<std::string> namesOf(const OptionModel& option) {
  // Short names come first, then the long ones.
  std::vector<std::string> names = option.shorts;
  names.insert(names.end(), option.longs.begin(), option.longs.end());
  return names;
}

std::vector<std::string> commandNames(const std::vector<CommandModel>& commands) {
  std::vector<std::string> names;
  names.reserve(commands.size());
  for (const CommandModel& command : commands) names.push_back(command.name);
  return names;
}

}  // namespace pondmap::cli
