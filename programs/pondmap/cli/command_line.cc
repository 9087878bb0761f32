#include "cli/command_line.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "cli/argument_check.h"
#include "cli/option_checks.h"
#include "cli/shell_completion.h"
#include "common/failure.h"
#include "lib/fatal.h"
#include "lib/output.h"
#include "lib/quote.h"

namespace pondmap::cli {

namespace {

// CLI11's messages, with the program's name in front; a mistake in the
// options gets the subcommand's failure status.
std::string failureMessage(const CLI::App* app, const CLI::Error& error) {
  (void)app;
  return std::string("pondmap: ") + error.what() + "\nRun with --help for more information.\n";
}

// Help, the version or a mistake, said through pondmap's own writes so that
// a failed write is a failure here too; returns the exit status.
int sayParseEnd(CLI::App& app, const CLI::ParseError& error, int failureStatus) {
  std::ostringstream out, err;
  const int status = app.exit(error, out, err) == 0 ? 0 : failureStatus;
  if (const int failure = writeAll(STDOUT_FILENO, out.str())) {
    throw PondmapFailure(std::string("write error: ") + std::strerror(failure), failure);
  }
  (void)writeAll(STDERR_FILENO, err.str());  // where a failure could not be told anyway
  return status;
}

// Help that names each option's value as a word (--origin X,Y, --cell
// SIZE), not as CLI11 writes it, with each check's description after a colon
// (X,Y:X,Y) and the options it excludes (Excludes: --diff), which the
// option's own text says where it matters.
class PlainHelp : public CLI::Formatter {
 public:
  std::string make_option_opts(const CLI::Option* option) const override {
    if (!option->get_option_text().empty()) return " " + option->get_option_text();
    if (option->get_type_size() == 0) return "";
    const std::string typeName = option->get_type_name();
    std::string opts = typeName.empty() ? "" : " " + typeName.substr(0, typeName.find(':'));
    if (!option->get_default_str().empty()) opts += "=" + option->get_default_str();
    if (option->get_expected_max() == CLI::detail::expected_max_vector_size) opts += " ...";
    if (option->get_required()) opts += " REQUIRED";
    return opts;
  }
};

// MAP or --files0-from, for a subcommand that reads maps; both, as du has
// it, would be one list too many.
void requireMaps(const MapOptions& maps, const Subcommand& subcommand, const CLI::App& command) {
  if (command.get_option_no_throw("MAP") == nullptr || !subcommand.needsMaps()) return;
  if (maps.files.empty() && !maps.namesFile) throw CLI::RequiredError("MAP");
  if (!maps.files.empty() && maps.namesFile) {
    throw CLI::ValidationError("--files0-from", "MAP arguments cannot be given as well");
  }
}

// pondmap help [SUBCOMMAND] and pondmap completion SHELL, which say how to
// use pondmap itself and need no maps.
struct AboutPondmap {
  CLI::App* help;
  CLI::App* completion;
  std::unique_ptr<std::string> topic = std::make_unique<std::string>();  // help's SUBCOMMAND
  std::unique_ptr<std::string> shell = std::make_unique<std::string>();  // completion's SHELL
};

AboutPondmap declareAbout(CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::App* command : app.get_subcommands({})) names.push_back(command->get_name());
  AboutPondmap about{
      app.add_subcommand("help", "Show how to use pondmap, or one of its subcommands"),
      app.add_subcommand("completion", "Write the completion of pondmap's command line for a shell")};
  about.help->add_option("SUBCOMMAND", *about.topic, "The subcommand whose help to show")
      ->check(oneOf(names));
  about.completion->footer(
      "Installed with pondmap for bash, zsh and fish; to try it in this shell:\n"
      "  source <(pondmap completion)");
  std::vector<std::string> shells(std::begin(kCompletionShells), std::end(kCompletionShells));
  about.completion->add_option("SHELL", *about.shell, "bash, zsh or fish; by default the one $SHELL names")
      ->check(oneOf(shells));
  return about;
}

// The shell $SHELL names (its program's name), where pondmap completes in
// it; refused as a mistake otherwise, the shell then to be given.
std::string loginShell() {
  const char* path = std::getenv("SHELL");
  const std::string_view program =
      path == nullptr ? "" : std::string_view(path).substr(std::string_view(path).rfind('/') + 1);
  for (const char* shell : kCompletionShells) {
    if (program == shell) return shell;
  }
  throw CLI::ValidationError(
      "SHELL", program.empty()
                   ? "$SHELL is not set; give bash, zsh or fish"
                   : ::quoted(std::string(program)) + " ($SHELL) is none of bash, zsh or fish; give one");
}

// What help or completion says, where one of them was given.
std::optional<std::string> aboutPondmap(CLI::App& app, const AboutPondmap& about) {
  if (about.help->parsed()) {
    // app.help() would show help's own help, the subcommand given.
    if (about.topic->empty())
      return app.get_formatter()->make_help(&app, app.get_name(), CLI::AppFormatMode::Normal);
    return app.get_subcommand(*about.topic)->help(app.get_name());
  }
  if (about.completion->parsed())
    return completionScript(app, about.shell->empty() ? loginShell() : *about.shell);
  return std::nullopt;
}

// Write `text` to standard output; returns the exit status.
int sayAbout(const std::string& text) {
  if (const int failure = writeAll(STDOUT_FILENO, text)) {
    throw PondmapFailure(std::string("write error: ") + std::strerror(failure), failure);
  }
  return 0;
}

}  // namespace

CommandLine readCommandLine(int argc, char** argv, std::span<const std::unique_ptr<Subcommand>> subcommands) {
  CLI::App app(
      "Where ponddist's smallest distance comes from, every pair as data, and a check of map files.\n"
      "Maps, paths, ponds and vertices are counted from 0, as in ponddist's listing.",
      "pondmap");
  app.formatter(std::make_shared<PlainHelp>());  // before the subcommands, which take it on
  app.set_version_flag("--version", "pondmap " PONDMAP_VERSION, "Print the version and exit");
  app.require_subcommand(1);
  app.failure_message(failureMessage);
  // An option given twice with the same value is no mistake (checkArguments
  // finds one given twice with two).
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  CommandLine result;
  std::vector<CLI::App*> commands;
  for (const std::unique_ptr<Subcommand>& subcommand : subcommands)
    commands.push_back(subcommand->declare(app, result.maps));
  AboutPondmap about = declareAbout(app);
  // The subcommand is the first argument; known before anything is parsed,
  // so that a mistake in its options ends with its status.
  for (size_t i = 0; argc > 1 && i < commands.size(); ++i) {
    if (commands[i]->get_name() == argv[1]) result.failureStatus = subcommands[i]->failureStatus();
  }
  try {
    checkArguments(app, argc, argv);
    app.parse(argc, argv);
    for (size_t i = 0; about.completion->parsed() && i < commands.size(); ++i)
      subcommands[i]->offerCompletionWords(*commands[i]);
    if (const std::optional<std::string> said = aboutPondmap(app, about)) {
      result.exitStatus = sayAbout(*said);
      return result;
    }
    for (size_t i = 0; i < commands.size(); ++i) {
      if (commands[i]->parsed()) result.subcommand = i;
    }
    requireMaps(result.maps, *subcommands[result.subcommand], *commands[result.subcommand]);
    subcommands[result.subcommand]->settle(*commands[result.subcommand], result.maps);
  } catch (const CLI::ParseError& error) {
    result.exitStatus = sayParseEnd(app, error, result.failureStatus);
  }
  return result;
}

}  // namespace pondmap::cli
