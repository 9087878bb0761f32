/*
 * Declares pondmap's four subcommands, parses the arguments into one set of options and reports
 * which subcommand was chosen or that the program should end. Each declare function binds its
 * options by reference to fields of the same PondmapOptions, so parsing fills them directly. Rules
 * that span several options are checked after the parse and thrown as CLI11 errors, which puts
 * them on the same path as CLI11's own mistakes: one handler prints the text and turns it into an
 * exit status.
 */
#include "command_line.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <sstream>
#include <thread>

#include "fatal.h"
#include "output.h"
#include "quote.h"
#include "stop.h"

namespace {

// CLI11's messages, with the program's name in front; any mistake in the
// options gets status 2, as bad input does.
std::string failureMessage(const CLI::App* app, const CLI::Error& error) {
  (void)app;
  // CLI11 fixes this signature, hence the unused app. App::exit calls it for mistakes, not for
  // help or the version.
  return std::string("pondmap: ") + error.what() + "\nRun with --help for more information.\n";
}

// A check that a value is a whole number from `low` to `high`, in plain
// decimal digits: "nan", "1e3" and "960.5" are refused with a message that
// says what is accepted.
CLI::Validator wholeNumberIn(int low, int high, const std::string& unit) {
  // The lambda captures low, high and unit by value because CLI11 keeps the validator and runs it
  // during the parse, long after this call has returned. A non-empty return is the error text; an
  // empty one accepts the value.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        const std::string range = std::to_string(low) + " to " + std::to_string(high);
        // from_chars takes no leading space or plus sign and stops at the first character it
        // cannot use, so success alone is not enough: "960.5" yields 960 with end at the dot, and
        // only the comparison with the end of the text refuses it.
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
          return ::quoted(text) + " is not a whole number of " + unit + " (" + range + ")";
        }
        // A minus sign does parse, so "-5" gets this message about the range and not the one
        // above.
        if (value < low || value > high) return ::quoted(text) + " is outside " + range + " " + unit;
        return "";
      },
      std::to_string(low) + ".." + std::to_string(high));
}

// The maps a subcommand reads, and with `many` what a long run over many
// maps wants: keep-going and a progress line.
void addMapInputs(CLI::App* command, PondmapOptions& options, bool many) {
  // Not marked as required, since the names may come from --files0-from instead; readCommandLine
  // checks after the parse that exactly one of the two was used.
  command
      ->add_option(
          "MAP", options.files,
          "Map files, read in this order, or folders, whose *.map files are read in byte order of their "
          "paths; - reads standard input")
      ->type_name("FILE");
  command
      ->add_option(
          "--files0-from", options.namesFile,
          "Read the names of the maps from FILE, separated by NUL bytes (find -print0); - for standard input")
      ->type_name("FILE");
  // check passes false, so it has none of the flags below and keepGoing and progress keep their
  // initial values there.
  if (!many) return;
  command->add_flag(
      "-k,--keep-going", options.keepGoing,
      "Report a map that cannot be read, pass over it and go on with the others; exit status 2 at the "
      "end");
  // Two callbacks write one field, so that giving neither flag leaves options.progress at its
  // initial value, which stands for the default the help text describes.
  command->add_flag_callback(
      "--progress", [&options] { options.progress = true; },
      "Show maps done and pairs a second on standard error (by default only where it is a terminal, after a "
      "second)");
  command->add_flag_callback(
      "--no-progress", [&options] { options.progress = false; }, "Never show progress");
}

CLI::App* declareClosest(CLI::App& app, PondmapOptions& options) {
  CLI::App* closest =
      app.add_subcommand("closest", "The smallest distance of each map and the pair that gives it");
  closest->footer(
      "Then the smallest over all maps, whose text is what ponddist prints after \"The max distance is: \".\n"
      "Beside it, the exact height (integer cross product over the path's length), which ponddist's law\n"
      "of cosines can miss in the sixth decimal near a line.");
  // IsMember compares exactly, so "JSON" is refused. capture_default_str shows in the help what
  // the field holds at this moment, so a default must be in place before the option is declared.
  closest
      ->add_option(
          "--format", options.closestFormat,
          "text (aligned, for people), json (one document) or jsonl (one object per map, each as soon as "
          "its map is done)")
      ->check(CLI::IsMember({"text", "json", "jsonl"}))
      ->capture_default_str();
  // Writes the field that --format writes, so code that reads the options has a single setting to
  // look at.
  closest->add_flag_callback(
      "--json", [&options] { options.closestFormat = "json"; }, "The same as --format json");
  addMapInputs(closest, options, true);
  return closest;
}

CLI::App* declarePairs(CLI::App& app, PondmapOptions& options) {
  CLI::App* pairs = app.add_subcommand("pairs", "Every pair of path and pond vertex, as data");
  pairs->footer(
      "Columns: map,path,pond,vertex,x,y,alpha,c,cinitial,ainitial,h,h_exact, in ponddist's trace order.\n"
      "Numbers in the shortest form that reads back as the same double; NaN as an empty CSV field or null.");
  pairs
      ->add_option("--format", options.pairsFormat, "csv (RFC 4180, with a header row) or jsonl (JSON Lines)")
      ->check(CLI::IsMember({"csv", "jsonl"}))
      ->capture_default_str();
  // hardware_concurrency may return 0 where the number is unknown, hence the floor of 1. It must
  // be set before capture_default_str below, or the help would show another default.
  options.threads = std::max(1u, std::thread::hardware_concurrency());
  pairs
      ->add_option(
          "-j,--jobs", options.threads,
          "Make the rows on N threads (the output is the same for every N); the number of cores by default")
      ->type_name("N")
      ->transform(wholeNumberIn(1, 1024, "threads"))
      ->capture_default_str();
  addMapInputs(pairs, options, true);
  return pairs;
}

CLI::App* declareCheck(CLI::App& app, PondmapOptions& options) {
  CLI::App* check = app.add_subcommand("check", "Report where a map file does not say what it appears to");
  check->footer(
      "One line per finding, FILE:LINE:COLUMN: warning: TEXT, or error: with ponddist's message for what\n"
      "makes ponddist stop. Exit status 0 when nothing is reported, 1 for warnings only, 2 for any error.");
  addMapInputs(check, options, false);
  return check;
}

CLI::App* declareDraw(CLI::App& app, PondmapOptions& options) {
  CLI::App* draw = app.add_subcommand("draw", "One SVG picture of every map, with the closest pair marked");
  draw->footer(
      "One panel per map: the paths with the infinite lines ponddist measures to, the ponds with their\n"
      "vertices coloured by distance, and the closest pair with its perpendicular. Safe to open in a\n"
      "browser whatever the file names: no script, no external reference.");
  draw->add_option("-o,--output", options.pictureFile,
                   "Write the picture to FILE (whole or not at all); - for standard output")
      ->type_name("FILE")
      ->capture_default_str();
  // The validator sees the text before CLI11 converts it, so 200 and 20000 are accepted and 199 is
  // refused with the range in the message.
  draw->add_option("--width", options.pictureWidth, "Width of the picture in pixels, a whole number")
      ->type_name("PX")
      ->transform(wholeNumberIn(200, 20000, "pixels"))
      ->capture_default_str();
  addMapInputs(draw, options, true);
  return draw;
}

// Help, the version or a mistake, said through pondmap's own writes so that
// a failed write is a failure here too; returns the exit status.
int sayParseEnd(CLI::App& app, const CLI::ParseError& error) {
  std::ostringstream out, err;
  // App::exit puts help and the version in `out` and mistakes in `err`, and returns 0 only for the
  // former. CLI11's own codes, such as 106 for a missing required option, all become
  // kFatalExitStatus.
  const int status = app.exit(error, out, err) == 0 ? 0 : kFatalExitStatus;
  if (const int failure = writeAll(STDOUT_FILENO, out.str())) {
    stopPondmap(std::string("write error: ") + std::strerror(failure));
  }
  (void)writeAll(STDERR_FILENO, err.str());  // where a failure could not be told anyway
  return status;
}

}  // namespace

// On help, the version or a mistake, the text has been written by the time this returns and
// exitStatus is set; the caller must look at that first, as the options may then be only partly
// filled and subcommand has not been chosen.
CommandLine readCommandLine(int argc, char** argv) {
  CLI::App app(
      "Where ponddist's smallest distance comes from, every pair as data, and a check of map files.\n"
      "Maps, paths, ponds and vertices are counted from 0, as in ponddist's listing.",
      "pondmap");
  app.set_version_flag("--version", "pondmap " PONDMAP_VERSION, "Print the version and exit");
  app.require_subcommand(1);
  app.failure_message(failureMessage);
  // The options are bound to this object's fields, so it must exist before the declare calls and
  // stay in place until the parse is over.
  CommandLine result;
  // A braced list is evaluated from left to right, so the subcommands are added, and listed in the
  // help, in this order. The pointers belong to `app` and are good only while it lives.
  const std::map<Subcommand, CLI::App*> subcommands = {
      {Subcommand::kClosest, declareClosest(app, result.options)},
      {Subcommand::kPairs, declarePairs(app, result.options)},
      {Subcommand::kCheck, declareCheck(app, result.options)},
      {Subcommand::kDraw, declareDraw(app, result.options)},
  };
  try {
    // CLI11 would only say that a subcommand is required; name the word.
    const auto named = [&](const CLI::App* command) { return argc > 1 && command->check_name(argv[1]); };
    // With a filter, get_subcommands searches all declared subcommands and not just the parsed
    // ones, so it works before the parse. "pondmap pears" thus fails naming "pears", while a first
    // argument with a dash, such as --help, goes on to CLI11.
    if (argc > 1 && argv[1][0] != '-' && app.get_subcommands(named).empty()) {
      throw CLI::ExtrasError({argv[1]});
    }
    // --help and --version leave here by an exception, so "pondmap pairs --help" prints its help
    // without reaching the check for a missing MAP. The checks below need the fields this call
    // fills.
    app.parse(argc, argv);
    // MAP or --files0-from; both, as du has it, would be one list too many.
    if (result.options.files.empty() && !result.options.namesFile) throw CLI::RequiredError("MAP");
    if (!result.options.files.empty() && result.options.namesFile) {
      // ValidationError joins its two arguments, so the user reads "pondmap: --files0-from: MAP
      // arguments cannot be given as well".
      throw CLI::ValidationError("--files0-from", "MAP arguments cannot be given as well");
    }
  } catch (const CLI::ParseError& error) {
    result.exitStatus = sayParseEnd(app, error);
    return result;
  }
  // require_subcommand(1) lets a parse succeed with exactly one subcommand, so one entry matches.
  for (const auto& [subcommand, command] : subcommands) {
    if (command->parsed()) result.options.subcommand = subcommand;
  }
  return result;
}
