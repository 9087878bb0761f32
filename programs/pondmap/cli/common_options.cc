/*
 * Declares the options that subcommands share, binding each to a variable of the caller's that
 * CLI11 fills while parsing. Those variables are held by reference, so they must outlive the
 * parse. Values are checked and conflicts between options refused during parsing, before a
 * subcommand sees them.
 */
#include "cli/common_options.h"

#include <utility>
#include <vector>

#include "cli/option_checks.h"
#include "cli/process_folders.h"

namespace pondmap::cli {

void addMapInputs(CLI::App* command, MapOptions& maps, bool many) {
  command
      ->add_option(
          "MAP", maps.files,
          "Map files, read in this order, or folders, whose *.map files are read in byte order of their "
          "paths; - reads standard input")
      ->type_name("FILE");
  command
      ->add_option(
          "--files0-from", maps.namesFile,
          "Read the names of the maps from FILE, separated by NUL bytes (find -print0); - for standard input")
      ->type_name("FILE");
  // Without `many`, the flags below are not declared at all.
  if (!many) return;
  command->add_flag(
      "-k,--keep-going", maps.keepGoing,
      "Report a map that cannot be read, pass over it and go on with the others; exit status 2 at the "
      "end");
  // The callback runs only when the flag is given, so with neither flag `progress` keeps its
  // initial value.
  command->add_flag_callback(
      "--progress", [&maps] { maps.progress = true; },
      "Show maps done (and what share), pairs a second and the time left on standard error (by default "
      "only where it is a terminal, after a second)");
  command->add_flag_callback(
      "--no-progress", [&maps] { maps.progress = false; }, "Never show progress");
}

// The default shown in help is the value `outputFile` holds at this call, so set it beforehand.
void addOutput(CLI::App* command, MapOptions& maps, const std::string& what) {
  command
      ->add_option("-o,--output", maps.outputFile,
                   "Write " + what +
                       " to FILE (a regular file whole or not at all); - for "
                       "standard output")
      ->type_name("FILE")
      ->capture_default_str();
}

CLI::Option* addFormat(CLI::App* command, std::string& format, std::string description,
                       std::span<const FormatName> formats) {
  // `formats` must not be empty: its first name is the fallback the help text gives.
  std::vector<std::string> names;
  for (const FormatName& known : formats) names.emplace_back(known.name);
  return command
      ->add_option("--format", format,
                   std::move(description) + "; by default from -o's extension, else " + names.front())
      ->check(oneOf(names))
      ->type_name("FORMAT");
}

// Giving --by without the option `needs` is a parse error, so that option has to be declared
// first.
void addBy(CLI::App* command, std::string& by, const std::string& what, CLI::Option* needs) {
  command->add_option("--by", by, what)
      ->check(distanceKind())
      ->type_name("DISTANCE")
      ->capture_default_str()
      ->needs(needs);
}

void addProjectOptions(CLI::App* command, ProjectChoice& project) {
  // Taken at declaration, before any argument is parsed.
  project.workingFolder = workingFolderOfProcess();
  command
      ->add_option(
          "--config", project.config,
          "Take the settings from FILE alone, rather than from the pondmap.toml nearest above each map")
      ->type_name("FILE")
      ->check(CLI::ExistingFile);
  // --config is looked up by name here, so it must already be declared on this command.
  command->add_flag("--isolated", project.isolated, "Take no settings from any pondmap.toml")
      ->excludes("--config");
}

void addNoHeader(CLI::App* command, bool& noHeader) {
  command->add_flag("--no-header", noHeader, "CSV and TSV without the row of column names");
}

}  // namespace pondmap::cli
