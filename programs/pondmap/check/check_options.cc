/*
 * Turns the command line of `pondmap check` into a `CheckRequest` and runs it. Parsing writes some
 * options straight into the request and others into fields of the subcommand; settling then turns
 * those fields into the rest of the request, so it has to come after parsing and before the run.
 * Rule names and -W values are checked while parsing, so a misspelt one is refused before a map is
 * read. The run either prints what is known about the rules, which needs no map, or hands the
 * files and the request to `checkMaps`.
 */
#include "check/check_options.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_command.h"
#include "check/check_rules.h"
#include "cli/common_options.h"
#include "cli/option_checks.h"
#include "cli/output_formats.h"
#include "cli/process_folders.h"
#include "common/check_diagnostics.h"
#include "common/warning_choices.h"
#include "lib/quote.h"

namespace pondmap::check {

namespace {

using cli::MapOptions;

// The formats: each with its files' extensions and its value; the first is the default.
const cli::FormatTable<CheckFormat> kFormats = {
    {{"text", {".txt"}}, CheckFormat::kText},
    {{"json", {".json"}}, CheckFormat::kJson},
    {{"sarif", {".sarif"}}, CheckFormat::kSarif},
    {{"github", {}}, CheckFormat::kGithub},
};

// In the order of `warningKinds()`, which `ruleName` relies on when it builds the help texts
// beside these names.
std::vector<std::string> warningNames() {
  std::vector<std::string> names;
  for (const WarningKind& warning : warningKinds()) names.emplace_back(warning.name);
  return names;
}

// The rule a name gives as it is written on the command line or copied
// from check's output: NAME, -WNAME, -Wno-NAME or -Werror=NAME.
std::string_view ruleOfFlag(std::string_view text) {
  if (!text.starts_with("-W")) return text;
  text.remove_prefix(2);
  // At most one prefix comes off: "-Werror=empty-field" becomes "error=empty-field", then
  // "empty-field". "-Wempty-field" matches neither and is returned below without its "-W".
  for (const std::string_view prefix : {"no-", "error="}) {
    if (text.starts_with(prefix)) return text.substr(prefix.size());
  }
  return text;
}

// A rule of check's: a warning's name, or an error's or the note's, also
// as -W gives it; the nearest rule is suggested for a name of none.
CLI::Validator ruleName() {
  // `names` and `helps` run in parallel, so entry i of both must be about the same rule: the
  // warnings first, then the other rules, each pushed to both.
  std::vector<std::string> names = warningNames(), helps;
  for (const WarningKind& warning : warningKinds()) helps.emplace_back(warning.help);
  for (const OtherRule& rule : otherRules()) {
    names.emplace_back(rule.name);
    helps.emplace_back(rule.help);
  }
  return cli::withWords(CLI::Validator(
                            [names](std::string& text) -> std::string {
                              // A copy, since `ruleOfFlag` returns a view into `text`, which is
                              // assigned to below.
                              const std::string rule(ruleOfFlag(text));
                              // Whether a rule exists is decided by its having an explanation;
                              // `names` serves only for suggestions and the word list. On success
                              // `text` is rewritten to the bare name, and the empty string tells
                              // CLI11 that the value is good.
                              if (explanationOf(rule)) {
                                text = rule;
                                return "";
                              }
                              const std::string nearest = cli::nearestValueOf(rule, names);
                              if (!nearest.empty())
                                return ::quoted(text) + " is no rule; did you mean " + nearest + "?";
                              return ::quoted(text) + " is no rule; pondmap check --list-warnings names them";
                            },
                            "NAME"),
                        names, false, helps);
}

// What -W takes: NAME, no-NAME, error, no-error, error=NAME or
// no-error=NAME, NAME a warning check knows.
CLI::Validator warningFlag() {
  // `whyNoWarningFlag` gives the reason for a refusal, and an empty reason accepts the value.
  CLI::Validator check([](std::string& text) { return whyNoWarningFlag(text); }, "");
  std::vector<std::string> flags, helps;
  listWarningFlags(flags, helps);
  return cli::withWords(check, flags, false, helps);
}

// Colour where asked for; by default where standard output is a terminal,
// unless NO_COLOR says otherwise (https://no-color.org).
bool wantsColour(const std::string& choice) {
  // An explicit always or never wins over both the terminal and NO_COLOR.
  if (choice != "auto") return choice == "always";
  const char* noColour = std::getenv("NO_COLOR");
  // NO_COLOR set to an empty value counts as unset.
  return ::isatty(STDOUT_FILENO) == 1 && (noColour == nullptr || *noColour == '\0');
}

// CLI11 keeps references to the fields that the options are bound to, so the object must stay
// where it is from `declare` until parsing is over. The same fields then carry the values on to
// `settle` and `run`.
class Check : public cli::Subcommand {
 public:
  CLI::App* declare(CLI::App& app, MapOptions& maps) override {
    CLI::App* check = app.add_subcommand("check", "Report where a map file does not say what it appears to");
    check->footer(
        "One finding a line, FILE:LINE:COLUMN: warning: TEXT [-WNAME], with the line and a caret under it; "
        "or\n"
        "error: TEXT [NAME] with ponddist's message for what makes ponddist stop; then how many on standard\n"
        "error. Exit status 0 when nothing is reported, 1 for warnings only, 2 for any error (0 for all of\n"
        "those with --exit-zero), 3 when check itself fails: a mistake in the options, a write error.\n\n"
        "Examples:\n"
        "  pondmap check maps/                  every map of a folder\n"
        "  pondmap check --diff maps/           what --fix would mend, as a diff\n"
        "  pondmap check --explain -Wempty-field   what a rule means, copied from a finding\n"
        "  pondmap check --format sarif --exit-zero -o check.sarif maps/");
    cli::addFormat(
        check, format_,
        "text (for people and editors), json, sarif (SARIF 2.1.0) or github (GitHub Actions annotations)",
        kFormats.formats());
    cli::addOutput(check, maps, "the findings");
    check->add_flag("--no-source", noSource_, "Leave out the line and caret under each finding");
    check
        ->add_option("--color", colour_,
                     "Colour the text: auto (where standard output is a terminal and NO_COLOR is unset), "
                     "always or never")
        ->check(cli::oneOf({"auto", "always", "never"}))
        ->type_name("WHEN")
        ->capture_default_str();
    declareRuleOptions(check);
    check
        ->add_flag("--fix", request_.fix,
                   "Mend each file toward what it likely means (a byte-order mark, tabs, commas or empty "
                   "fields between numbers, line ends of a carriage return alone, a count off), say each "
                   "mend, then report what is left")
        ->excludes(
            check->add_flag("--diff", request_.diff, "Show the mends --fix would make as a unified diff"));
    declareProjectOptions(check);
    cli::addMapInputs(check, maps, false);
    return check;
  }

  // Kept apart from 1 and 2, which speak of findings, so that a script can tell a failed check
  // from a bad map.
  int failureStatus() const override { return kCheckFailedStatus; }

  void settle(const CLI::App& /*command*/, const MapOptions& maps) override {
    // The output file's name is passed beside --format's value. github lists no extension in
    // `kFormats`, so no file name stands for it.
    request_.format = kFormats.valueOf(kFormats.chosen(format_, maps.outputFile));
    // Both members are given by position: the source line first, turned round from --no-source,
    // then colour.
    request_.style = {!noSource_, wantsColour(colour_)};
    request_.warningFlags = warningFlags_;
    request_.temporaryFolder = cli::temporaryFolderOfProcess();
  }

  // The same two conditions as the early returns in `run`; a new mode that reads no map has to be
  // added in both places.
  bool needsMaps() const override { return !listWarnings_ && explain_.empty(); }

  int run(const MapOptions& /*maps*/, const std::vector<std::string>& files, BufferedOutput& out,
          Report& report) override {
    // Listing comes first, so --list-warnings wins where --explain is given too.
    if (listWarnings_) {
      listWarnings(out);
      return 0;
    }
    // `explain_` is a bare rule name by now, as `ruleName` stripped any -W form while parsing.
    if (!explain_.empty()) {
      explainRule(explain_, out);
      return 0;
    }
    return checkMaps(files, request_, out, report);
  }

 private:
  // check's options about its rules: which warnings count, and what each
  // rule means.
  void declareRuleOptions(CLI::App* check) {
    // An option bound to a vector would otherwise take the words after it as further values: in
    // "-W no-empty-field maps/" the folder would be read as a warning flag. One value is taken
    // each time, and repeated -W values gather in the order given, which matters as a later one
    // can undo an earlier one.
    check
        ->add_option(
            "-W", warningFlags_,
            "-Wno-NAME turns a warning off, -Werror makes warnings errors (exit status 2), -Werror=NAME one; "
            "-WNAME and -Wno-error[=NAME] undo them (after the project file's, which come first)")
        ->type_name("")
        ->allow_extra_args(false)
        ->check(warningFlag());
    check->add_flag("--list-warnings", listWarnings_,
                    "Name every warning, with a line on what it means, then the other rules");
    // `transform` and not `check`, because CLI11 drops what a `check` validator writes to the
    // value, and the -W prefix would then reach `explain_`.
    check
        ->add_option(
            "--explain", explain_,
            "Say what the rule NAME means at length: why ponddist reads the line so, an example, its fix")
        ->type_name("NAME")
        ->transform(ruleName());
  }

  // What a project's CI run takes: findings that do not fail the step, a
  // baseline of those known, whose settings hold.
  void declareProjectOptions(CLI::App* check) {
    check->add_flag("--exit-zero", request_.exitZero,
                    "Exit with status 0 whatever is found, as a CI step that annotates without failing; "
                    "status 3 still says check itself failed");
    check
        ->add_option("--baseline", request_.baseline,
                     "Report only the findings that are not in FILE, check's SARIF of an earlier run "
                     "(pondmap check --format sarif -o FILE), so that a project can start from what it has")
        ->type_name("FILE");
    cli::addProjectOptions(check, request_.project);
  }

  // Filled in two steps: --fix, --diff, --exit-zero, --baseline and the project options while
  // parsing, the format, style, warning flags and temporary folder in `settle`.
  CheckRequest request_;
  std::string format_;  // empty where --format is not given
  std::string colour_ = "auto";
  std::vector<std::string> warningFlags_;  // -W values, as warningChoicesOf reads them
  std::string explain_;                    // --explain NAME
  bool noSource_ = false;
  bool listWarnings_ = false;
};

}  // namespace

// A fresh object for each call, owned by the caller, who sees it only as a `cli::Subcommand`.
std::unique_ptr<cli::Subcommand> subcommand() { return std::make_unique<Check>(); }

}  // namespace pondmap::check
