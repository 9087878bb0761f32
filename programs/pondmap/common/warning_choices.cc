/*
 * Turns the values of -W into a WarningChoices by replaying them in order on a default one.
 * whyNoWarningFlag tests the name left after a flag's prefix against warningKinds(), and applyFlag
 * then changes the switch or the sets. Only the overload that takes settings runs that test
 * itself, and on the settings alone; flags must have passed it before, as applyFlag takes any
 * name.
 */
#include "common/warning_choices.h"

#include <algorithm>

#include "common/failure.h"
#include "lib/quote.h"

namespace pondmap::check {

namespace {

bool isWarning(std::string_view name) {
  const std::span<const WarningKind> kinds = warningKinds();
  return std::any_of(kinds.begin(), kinds.end(),
                     [name](const WarningKind& kind) { return kind.name == name; });
}

// The warning a flag names, after its prefix (no-, error=, no-error=);
// empty for error and no-error, which name none.
std::string_view warningNamed(std::string_view flag) {
  // no-error= has to come before no-: the other way round, no-error=NAME would lose only its no-
  // and give error=NAME as the name.
  for (const std::string_view prefix : {"no-error=", "error=", "no-"}) {
    if (flag.starts_with(prefix)) return flag.substr(prefix.size());
  }
  return flag == "error" || flag == "no-error" ? "" : flag;
}

void applyFlag(std::string_view flag, WarningChoices& choices) {
  const std::string name(warningNamed(flag));
  if (flag == "error" || flag == "no-error") {
    // The sets of single warnings stay as they are, so a name put there by error=NAME outlasts a
    // later no-error.
    choices.allAsErrors = flag == "error";
  } else if (flag.starts_with("no-error=")) {
    choices.asErrors.erase(name);
  } else if (flag.starts_with("error=")) {
    choices.asErrors.insert(name);
    choices.off.erase(name);
  } else if (flag.starts_with("no-")) {
    // asErrors keeps the name: after error=NAME, no-NAME and NAME it is on again and still listed
    // there.
    choices.off.insert(name);
  } else {
    choices.off.erase(name);
  }
}

}  // namespace

std::string whyNoWarningFlag(std::string_view flag) {
  if (flag == "error" || flag == "no-error") return "";
  const std::string_view name = warningNamed(flag);
  if (isWarning(name)) return "";
  return ::quoted(std::string(name)) + " is no warning; pondmap check --list-warnings names them";
}

WarningChoices warningChoicesOf(const std::vector<std::string>& flags) {
  WarningChoices choices;
  for (const std::string& flag : flags) applyFlag(flag, choices);
  return choices;
}

WarningChoices warningChoicesOf(const ProjectSettings& settings, const std::vector<std::string>& flags) {
  WarningChoices choices;
  for (const PlacedText& setting : settings.warnings) {
    const std::string why = whyNoWarningFlag(setting.text);
    if (!why.empty()) throw PondmapFailure(setting.place + ": " + why);
    applyFlag(setting.text, choices);
  }
  for (const std::string& flag : flags) applyFlag(flag, choices);
  return choices;
}

void listWarningFlags(std::vector<std::string>& flags, std::vector<std::string>& helps) {
  flags.insert(flags.end(), {"error", "no-error"});
  helps.insert(helps.end(), {"every warning an error", "every warning a warning again"});
  const std::span<const WarningKind> kinds = warningKinds();
  for (const std::string_view prefix : {"", "no-", "error="}) {
    for (const WarningKind& warning : kinds) {
      // One entry goes to each list per round, so a flag and its help share an index when the
      // lists come in equally long.
      flags.push_back(std::string(prefix) + std::string(warning.name));
      helps.push_back((prefix.empty()    ? "on: "
                       : prefix == "no-" ? "off: "
                                         : "an error: ") +
                      std::string(warning.help));
    }
  }
}

}  // namespace pondmap::check
