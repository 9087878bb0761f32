/*
 * Walks the arguments once, before CLI11 parses them, and throws CLI::ValidationError at the first
 * mistake found. Until a subcommand is met, options are looked up among the app's own, afterwards
 * among that subcommand's alone. The two functions that refuse an unknown name take their
 * suggestion from nearestOf, which tries a single letter's long option, then a unique beginning,
 * then the edit distance.
 */
#include "cli/argument_check.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "lib/numbertext.h"
#include "lib/quote.h"

namespace pondmap::cli {

namespace {

// The options of `command` as typed: "--name" and "-n".
std::vector<std::string> optionNamesOf(const CLI::App& command) {
  std::vector<std::string> names;
  for (const CLI::Option* option : command.get_options()) {
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
  }
  return names;
}

// The number of one-character edits from `a` to `b`.
size_t editDistance(std::string_view a, std::string_view b) {
  // One row of the distance table is enough: after round i, row[j] is the distance from the first
  // i characters of a to the first j of b. It starts at i = 0, where j insertions are needed.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // Saved before row[j] is overwritten, since the next column needs it as its diagonal, the
      // cost of a replaced or equal character.
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The option an argument names ("--name" of "--name=value", "-j" of "-j4"),
// or nothing for what is no option.
std::string optionNamed(std::string_view argument) {
  // A lone "-" is an argument, not an option, so it comes back empty like a file name.
  if (argument.size() < 2 || argument[0] != '-') return "";
  if (argument.starts_with("--")) return std::string(argument.substr(0, argument.find('=')));
  return std::string(argument.substr(0, 2));
}

[[noreturn]] void noSuchOption(std::string_view given, const std::string& where,
                               const std::vector<std::string>& known, std::string_view command) {
  std::string message = "no such option" + where;
  // The hint about file names is given only where no name is near and a subcommand is known, as
  // the example in it needs one.
  if (const std::string nearest = nearestOf(given, known); !nearest.empty()) {
    message += "; did you mean " + nearest + "?";
  } else if (!command.empty()) {
    message += joined({"; a file whose name starts with - goes after -- (pondmap ", command, " -- ", given,
                       ") or with ./ in front"});
  }
  throw CLI::ValidationError(escaped(given), message);
}

[[noreturn]] void noSuchSubcommand(std::string_view given, const CLI::App& app) {
  std::vector<std::string> known;
  for (const CLI::App* subcommand : app.get_subcommands({})) known.push_back(subcommand->get_name());
  const std::string nearest = nearestOf(given, known);
  throw CLI::ValidationError(escaped(given), nearest.empty()
                                                 ? "no such subcommand; pondmap help lists them"
                                                 : "no such subcommand; did you mean " + nearest + "?");
}

}  // namespace

std::string nearestOf(std::string_view given, const std::vector<std::string>& known) {
  // "-O" or "-o" finds "--output", whose name[2] is 'o'. The size test passes over short names
  // such as "-o", and the first match in declaration order wins.
  if (given.size() == 2 && given[0] == '-') {
    for (const std::string& name : known) {
      if (name.size() > 3 && name[2] == std::tolower(static_cast<unsigned char>(given[1]))) return name;
    }
  }
  // A word cut short ("clo") means the one name it begins.
  const auto begun = [given](const std::string& name) {
    return given.size() >= 2 && name.starts_with(given);
  };
  // A beginning that two names share settles nothing and goes on to the edit distance.
  if (std::count_if(known.begin(), known.end(), begun) == 1)
    return *std::find_if(known.begin(), known.end(), begun);
  std::string best;
  // One more than the largest distance accepted, as the test below is strict. "--formt" has 7
  // characters and 7 / 3 = 2, so up to 2 edits pass; "--format" is 1 away. On a tie the earlier
  // name stays.
  size_t bestDistance = std::max<size_t>(2, given.size() / 3) + 1;
  for (const std::string& name : known) {
    const size_t distance = editDistance(given, name);
    if (distance < bestDistance) best = name, bestDistance = distance;
  }
  return best;
}

void checkArguments(const CLI::App& app, int argc, char** argv) {
  const CLI::App* command = nullptr;
  std::vector<std::string> known = optionNamesOf(app);
  std::map<std::string, std::string> values;  // an option's value as first given
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") return;  // the rest are maps
    if (command == nullptr && !argument.starts_with("-")) {
      for (const CLI::App* subcommand : app.get_subcommands({})) {
        if (subcommand->check_name(std::string(argument))) command = subcommand;
      }
      if (command == nullptr) noSuchSubcommand(argument, app);
      // Replaces the app's options, so one that only the app declares is unknown from here on.
      known = optionNamesOf(*command);
      continue;
    }
    const std::string option = optionNamed(argument);
    if (option.empty()) continue;
    if (std::find(known.begin(), known.end(), option) == known.end()) {
      noSuchOption(argument, command == nullptr ? "" : " of " + command->get_name(), known,
                   command == nullptr ? "" : command->get_name());
    }
    const CLI::Option* declared = (command != nullptr ? command : &app)->get_option_no_throw(option);
    if (declared == nullptr || declared->get_items_expected_min() < 1) continue;  // a flag
    // The value: attached ("--name=value", "-j4"), or the next argument,
    // which is then no option whatever it looks like ("--max-distance -1").
    std::string value;
    // "--name=value" skips the "=", "-j4" has none to skip and leaves "4"; "--name=" gives an
    // empty value.
    if (argument.size() > option.size()) {
      value = argument.substr(option.size() + (argument.starts_with("--") ? 1 : 0));
    } else if (i + 1 < argc) {
      // Stepping i past the value keeps a "--" or "-1" given as one from being read as the end of
      // options or as an unknown option.
      value = argv[++i];
    }
    // Given twice, an option of one value must say the same both times.
    if (declared->get_expected_max() != 1) continue;
    // emplace leaves the first value in place, so a third use is also compared with the first.
    const auto [first, inserted] = values.emplace(option, value);
    if (!inserted && first->second != value) {
      throw CLI::ValidationError(option, "given twice, as " + ::quoted(first->second) + " and as " +
                                             ::quoted(value) + "; give it once");
    }
  }
}

}  // namespace pondmap::cli
