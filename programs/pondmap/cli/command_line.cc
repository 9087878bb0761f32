#include "command_line.h"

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

#include "argument_check.h"
#include "export_options.h"
#include "fatal.h"
#include "option_checks.h"
#include "option_declarations.h"
#include "output.h"
#include "output_formats.h"
#include "output_target.h"
#include "pair_columns.h"
#include "pair_measures.h"
#include "quote.h"
#include "shell_completion.h"
#include "stop.h"

namespace {

// CLI11's messages, with the program's name in front; any mistake in the
// options gets status 2, as bad input does.
std::string failureMessage(const CLI::App* app, const CLI::Error& error) {
  (void)app;
  return std::string("pondmap: ") + error.what() + "\nRun with --help for more information.\n";
}

// Help, the version or a mistake, said through pondmap's own writes so that
// a failed write is a failure here too; returns the exit status.
int sayParseEnd(CLI::App& app, const CLI::ParseError& error) {
  std::ostringstream out, err;
  const int status = app.exit(error, out, err) == 0 ? 0 : kFatalExitStatus;
  if (const int failure = writeAll(STDOUT_FILENO, out.str())) {
    stopPondmap(std::string("write error: ") + std::strerror(failure));
  }
  (void)writeAll(STDERR_FILENO, err.str());  // where a failure could not be told anyway
  return status;
}

}  // namespace

namespace {

ClosestFormat closestFormatNamed(const std::string& name) {
  if (name == "json") return ClosestFormat::kJson;
  if (name == "jsonl") return ClosestFormat::kJsonLines;
  if (name == "csv") return ClosestFormat::kCsv;
  if (name == "tsv") return ClosestFormat::kTsv;
  return ClosestFormat::kText;
}

PairsFormat pairsFormatNamed(const std::string& name) {
  if (name == "jsonl") return PairsFormat::kJsonLines;
  if (name == "tsv") return PairsFormat::kTsv;
  return PairsFormat::kCsv;
}

// The formats each subcommand writes, with their files' extensions.
const std::vector<FormatName> kClosestFormats = {{"text", {".txt"}},
                                                 {"json", {".json"}},
                                                 {"jsonl", {".jsonl", ".ndjson"}},
                                                 {"csv", {".csv"}},
                                                 {"tsv", {".tsv"}}};
const std::vector<FormatName> kPairsFormats = {
    {"csv", {".csv"}}, {"tsv", {".tsv"}}, {"jsonl", {".jsonl", ".ndjson"}}};
const std::vector<FormatName> kCheckFormats = {
    {"text", {".txt"}}, {"json", {".json"}}, {"sarif", {".sarif"}}, {"github", {}}};
const std::vector<FormatName> kDrawFormats = {
    {"svg", {".svg"}}, {"png", {".png"}}, {"pdf", {".pdf"}}, {"html", {".html", ".htm"}}};

// draw's format, and where it may go: no picture onto a terminal, where
// its bytes would only scramble the screen (as gzip refuses), unless -o -
// asks for SVG there; --dpi for PNG alone.
void chooseDrawFormat(RawOptions& raw, const CLI::App& draw) {
  raw.drawFormat = formatFor(raw.drawFormat, raw.outputFile, kDrawFormats, "svg");
  if (draw.get_option("--dpi")->count() > 0 && raw.drawFormat != "png")
    throw CLI::ValidationError("--dpi", "only a PNG has dots per inch; the format is " + raw.drawFormat);
  if (!namesTerminal(raw.outputFile)) return;
  if (raw.drawFormat == "png" || raw.drawFormat == "pdf") {
    const std::string name = raw.drawFormat == "png" ? "PNG" : "PDF";
    throw CLI::ValidationError(
        "-o", "a " + name + " picture is not written to a terminal; give -o FILE, or redirect");
  }
  if (draw.get_option("--output")->count() == 0) {
    throw CLI::ValidationError(
        "-o", std::string("standard output is a terminal; give -o FILE, or -o - to see the ") +
                  (raw.drawFormat == "html" ? "HTML" : "SVG") + " there all the same");
  }
}

// The format of the subcommand `command` writes.
void chooseFormats(RawOptions& raw, const CLI::App& app) {
  const std::string& command = app.get_name();
  if (command == "closest") {
    raw.closestFormat = formatFor(raw.closestFormat, raw.outputFile, kClosestFormats, "text");
    if (raw.top > 0 && (raw.closestFormat == "csv" || raw.closestFormat == "tsv")) {
      throw CLI::ValidationError("--top",
                                 "a table of a row a map has no room for the nearest pairs; give --format "
                                 "json or jsonl (or pondmap pairs --max-distance)");
    }
  }
  if (command == "pairs") raw.pairsFormat = formatFor(raw.pairsFormat, raw.outputFile, kPairsFormats, "csv");
  if (command == "check") raw.checkFormat = formatFor(raw.checkFormat, raw.outputFile, kCheckFormats, "text");
  if (command == "draw") chooseDrawFormat(raw, app);
}

WarningChoices warningChoicesOf(const std::vector<std::string>& flags) {
  WarningChoices choices;
  for (const std::string& flag : flags) {
    if (flag == "error") {
      choices.allAsErrors = true;
    } else if (flag.starts_with("no-")) {
      choices.off.insert(flag.substr(3));
    } else {
      choices.asErrors.insert(flag.substr(6));  // error=NAME
    }
  }
  return choices;
}

// Colour where asked for; by default where standard output is a terminal,
// unless NO_COLOR says otherwise (https://no-color.org).
bool wantsColour(const std::string& choice) {
  if (choice != "auto") return choice == "always";
  const char* noColour = std::getenv("NO_COLOR");
  return ::isatty(STDOUT_FILENO) == 1 && (noColour == nullptr || *noColour == '\0');
}

CheckRequest checkRequestOf(const RawOptions& raw) {
  const CheckFormat format = raw.checkFormat == "json"     ? CheckFormat::kJson
                             : raw.checkFormat == "sarif"  ? CheckFormat::kSarif
                             : raw.checkFormat == "github" ? CheckFormat::kGithub
                                                           : CheckFormat::kText;
  return {format,
          {!raw.noSource, wantsColour(raw.colour)},
          warningChoicesOf(raw.warningFlags),
          raw.fix,
          raw.diff};
}

// The plain values turned into what the subcommands take; the validators
// have made sure that every name is known.
PondmapOptions pondmapOptionsOf(const RawOptions& raw) {
  PondmapOptions options;
  options.files = raw.files;
  options.namesFile = raw.namesFile;
  options.keepGoing = raw.keepGoing;
  options.progress = raw.progress;
  const DistanceKind by = *distanceKindNamed(raw.by);
  options.closest = {closestFormatNamed(raw.closestFormat), raw.keepGoing, raw.top, by, !raw.noHeader};
  std::string unused;
  options.pairs = {raw.columns.empty() ? defaultColumns() : *columnsNamed(raw.columns, unused),
                   pairsFormatNamed(raw.pairsFormat),
                   raw.threads,
                   raw.maxDistance,
                   by,
                   !raw.noHeader};
  options.outputFile = raw.outputFile;
  options.draw.width = raw.pictureWidth;
  options.draw.columns = static_cast<size_t>(raw.columnsAsked);
  options.draw.title = raw.pictureTitle;
  if (!raw.colourScale.empty()) options.draw.logScale = raw.colourScale == "log";
  options.draw.lines = !raw.noLines;
  options.pictureFormat = raw.drawFormat == "png"    ? PictureFormat::kPng
                          : raw.drawFormat == "pdf"  ? PictureFormat::kPdf
                          : raw.drawFormat == "html" ? PictureFormat::kHtml
                                                     : PictureFormat::kSvg;
  options.dpi = raw.pictureDpi;
  if (!raw.scale.empty()) options.draw.scale = raw.scale == "panel" ? ScaleKind::kPanel : ScaleKind::kShared;
  options.exported = exportRequestOf(raw);
  options.check = checkRequestOf(raw);
  options.listWarnings = raw.listWarnings;
  options.explain = raw.explain;
  options.fmt = {raw.inPlace, raw.checkOnly, raw.quiet};
  return options;
}

// MAP or --files0-from, for a subcommand that reads maps; both, as du has
// it, would be one list too many.
void requireMaps(const RawOptions& raw, const CLI::App& command) {
  if (command.get_option_no_throw("MAP") == nullptr || raw.listWarnings || !raw.explain.empty()) return;
  if (raw.files.empty() && !raw.namesFile) throw CLI::RequiredError("MAP");
  if (!raw.files.empty() && raw.namesFile) {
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
      "  source <(pondmap completion bash)");
  std::vector<std::string> shells(std::begin(kCompletionShells), std::end(kCompletionShells));
  about.completion->add_option("SHELL", *about.shell, "bash, zsh or fish")->required()->check(oneOf(shells));
  return about;
}

// What help or completion says, where one of them was given.
std::optional<std::string> aboutPondmap(CLI::App& app, const AboutPondmap& about) {
  if (about.help->parsed()) {
    // app.help() would show help's own help, the subcommand given.
    if (about.topic->empty())
      return app.get_formatter()->make_help(&app, app.get_name(), CLI::AppFormatMode::Normal);
    return app.get_subcommand(*about.topic)->help(app.get_name());
  }
  if (about.completion->parsed()) return completionScript(app, *about.shell);
  return std::nullopt;
}

// Write `text` to standard output; returns the exit status.
int sayAbout(const std::string& text) {
  if (const int failure = writeAll(STDOUT_FILENO, text)) {
    stopPondmap(std::string("write error: ") + std::strerror(failure));
  }
  return 0;
}

}  // namespace

CommandLine readCommandLine(int argc, char** argv, std::span<const DeclareSubcommand> subcommands) {
  CLI::App app(
      "Where ponddist's smallest distance comes from, every pair as data, and a check of map files.\n"
      "Maps, paths, ponds and vertices are counted from 0, as in ponddist's listing.",
      "pondmap");
  app.set_version_flag("--version", "pondmap " PONDMAP_VERSION, "Print the version and exit");
  app.require_subcommand(1);
  app.failure_message(failureMessage);
  // An option given twice with the same value is no mistake (checkArguments
  // finds one given twice with two).
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  RawOptions raw;
  std::vector<CLI::App*> commands;
  for (const DeclareSubcommand declare : subcommands) commands.push_back(declare(app, raw));
  AboutPondmap about = declareAbout(app);
  CommandLine result;
  try {
    checkArguments(app, argc, argv);
    app.parse(argc, argv);
    if (const std::optional<std::string> said = aboutPondmap(app, about)) {
      result.exitStatus = sayAbout(*said);
      return result;
    }
    for (size_t i = 0; i < commands.size(); ++i) {
      if (commands[i]->parsed()) result.subcommand = i;
    }
    requireMaps(raw, *commands[result.subcommand]);
    chooseFormats(raw, *commands[result.subcommand]);
  } catch (const CLI::ParseError& error) {
    result.exitStatus = sayParseEnd(app, error);
    return result;
  }
  result.options = pondmapOptionsOf(raw);
  return result;
}
