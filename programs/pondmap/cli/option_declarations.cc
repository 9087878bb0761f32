/*
 * Declares the command lines of the closest, pairs, check, lsp, draw and fmt subcommands on a
 * CLI11 app. The functions bind options to fields of one RawOptions that the subcommands share,
 * and return the subcommand they added. CLI11 writes those fields later, as it parses, so the
 * RawOptions must outlive the parse. A default shown in the help is the field's value at the
 * moment capture_default_str runs, so it has to be set before that. The checks made by oneOf,
 * columnList and distanceKind also carry the words that shell completion offers.
 */
#include "option_declarations.h"

#include <limits>

#include "option_checks.h"

namespace {

// --format, empty where it is not given: the -o file's extension then
// chooses, else the first of `names`.
CLI::Option* addFormat(CLI::App* command, std::string& format, std::string description,
                       const std::vector<std::string>& names) {
  // The default is only told in the help, not stored: `format` stays as it was, so that later code
  // can see the option was not given. `names` must not be empty, and its first entry is the
  // fallback: for pairs the help ends in "else csv". The option is returned for callers that tie
  // another one to it.
  return command
      ->add_option("--format", format,
                   std::move(description) + "; by default from -o's extension, else " + names.front())
      ->check(oneOf(names))
      ->type_name("FORMAT");
}

// --by, which orders or filters by what `needs` asks for, and so needs it.
void addBy(CLI::App* command, RawOptions& options, const std::string& what, CLI::Option* needs) {
  // CLI11 refuses --by when `needs` is absent from the command line. The caller must have declared
  // that option already, on the same subcommand: --top for closest, --max-distance for pairs.
  command->add_option("--by", options.by, what)->check(distanceKind())->capture_default_str()->needs(needs);
}

void addNoHeader(CLI::App* command, RawOptions& options) {
  command->add_flag("--no-header", options.noHeader, "CSV and TSV without the row of column names");
}

}  // namespace

// Sets where maps come from, and with `many` also how a long run behaves. The fields are shared,
// so a subcommand declared without `many` leaves keepGoing and progress untouched.
void addMapInputs(CLI::App* command, RawOptions& options, bool many) {
  // A name without dashes makes this a positional argument. It is not marked as required and no
  // check looks for the file, so an empty list or a missing file passes this declaration.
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
  // check and fmt stop here, so CLI11 refuses -k and --progress for them as unknown options.
  if (!many) return;
  command->add_flag(
      "-k,--keep-going", options.keepGoing,
      "Report a map that cannot be read, pass over it and go on with the others; exit status 2 at the "
      "end");
  // A callback instead of a bound flag, because there are three cases: true, false, and not given,
  // where the field keeps its initial value and the terminal decides. The lambda holds a reference
  // to the caller's RawOptions, not a copy.
  command->add_flag_callback(
      "--progress", [&options] { options.progress = true; },
      "Show maps done and pairs a second on standard error (by default only where it is a terminal, after a "
      "second)");
  command->add_flag_callback(
      "--no-progress", [&options] { options.progress = false; }, "Never show progress");
}

// `what` is put into the middle of the help sentence, so it is a noun phrase such as "the
// results".
void addOutput(CLI::App* command, RawOptions& options, const std::string& what) {
  command
      ->add_option("-o,--output", options.outputFile,
                   "Write " + what +
                       " to FILE (a regular file whole or not at all); - for "
                       "standard output")
      ->type_name("FILE")
      ->capture_default_str();
}

CLI::App* declareClosest(CLI::App& app, RawOptions& options) {
  CLI::App* closest =
      app.add_subcommand("closest", "The smallest distance of each map and the pair that gives it");
  closest->footer(
      "Then the smallest over all maps, whose text is what ponddist prints after \"The max distance is: \".\n"
      "Beside it, the exact height (integer cross product over the path's length), which ponddist's law\n"
      "of cosines can miss in the sixth decimal near a line.");
  // Kept in a variable because --json below has to name it as the option it excludes.
  CLI::Option* format = addFormat(
      closest, options.closestFormat,
      "text (aligned, for people), json (one document), jsonl (one object per map, each as soon as its "
      "map is done), or csv or tsv (a row per map)",
      {"text", "json", "jsonl", "csv", "tsv"});
  // Writes the same field as --format, so the two exclude each other; otherwise the result would
  // depend on which was applied last. The callback's value does not pass through oneOf, so it has
  // to stay one of the names listed above.
  closest
      ->add_flag_callback(
          "--json", [&options] { options.closestFormat = "json"; }, "The same as --format json")
      ->excludes(format);
  // wholeNumberIn sees the text before CLI11 converts it, so "1e3" is refused instead of being
  // read some other way. 0 is accepted; 2147483648 does not fit an int and is refused with a
  // message that gives the range.
  CLI::Option* top =
      closest
          ->add_option("--top", options.top,
                       "Also list each map's K nearest pairs, nearest first (text, json, jsonl)")
          ->type_name("K")
          ->transform(wholeNumberIn(0, std::numeric_limits<int>::max(), "pairs"));
  addBy(closest, options,
        "The distance --top ranks by: h (ponddist's), h_exact or d_segment (to the segment)", top);
  addNoHeader(closest, options);
  addOutput(closest, options, "the results");
  addMapInputs(closest, options, true);
  return closest;
}

CLI::App* declarePairs(CLI::App& app, RawOptions& options) {
  CLI::App* pairs = app.add_subcommand("pairs", "Every pair of path and pond vertex, as data");
  pairs->footer(
      "Columns by default: map,path,pond,vertex,x,y,alpha,c,cinitial,ainitial,h,h_exact, in ponddist's "
      "trace\n"
      "order; more with --columns: file,x1,y1,x2,y2,foot_x,foot_y,t,d_segment. Numbers in the shortest form\n"
      "that reads back as the same double; NaN as an empty CSV field or null.");
  addFormat(pairs, options.pairsFormat,
            "csv (RFC 4180, with a header row), tsv (tab-separated, a header row) or jsonl (JSON Lines)",
            {"csv", "tsv", "jsonl"});
  // The check accepts or refuses the list but leaves it as text, so the order in which the columns
  // were typed is kept for later.
  pairs
      ->add_option("--columns", options.columns,
                   "The columns, comma-separated, in the order given; all for every one")
      ->type_name("LIST")
      ->check(columnList());
  // Kept for addBy below. A limit of 0 is accepted; "-1", "nan" and "inf" are refused.
  CLI::Option* maxDistance = pairs
                                 ->add_option("--max-distance", options.maxDistance,
                                              "Only the pairs whose distance --by is at most D")
                                 ->type_name("D")
                                 ->check(distanceValue());
  addBy(pairs, options,
        "The distance --max-distance holds to: h (ponddist's), h_exact or d_segment (to the segment)",
        maxDistance);
  addNoHeader(pairs, options);
  addOutput(pairs, options, "the rows");
  // Must come before -j is declared, since capture_default_str copies the current value into the
  // help. coresAvailable never gives less than 1. The field is set even when another subcommand is
  // the one that runs.
  options.threads = coresAvailable();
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

// check's options about its rules: which warnings count, and what each
// rule means.
void addRuleOptions(CLI::App* check, RawOptions& options) {
  // CLI11 reads what follows a one-letter option as its value, so "-Wno-NAME" arrives as "no-NAME"
  // and "-Werror" as "error", and that is what warningFlag() gets to see. One value each time:
  // otherwise the map in "-Werror a.map" could be taken as a second value. The empty type name
  // keeps a placeholder out of the help.
  check
      ->add_option(
          "-W", options.warningFlags,
          "-Wno-NAME turns a warning off, -Werror makes warnings errors (exit status 2), -Werror=NAME one")
      ->type_name("")
      ->allow_extra_args(false)
      ->check(warningFlag());
  check->add_flag("--list-warnings", options.listWarnings,
                  "Name every warning, with a line on what it means, then the other rules");
  // ruleName() runs while the command line is parsed, so a name it refuses ends the run before any
  // map is read.
  check
      ->add_option(
          "--explain", options.explain,
          "Say what the rule NAME means at length: why ponddist reads the line so, an example, its fix")
      ->type_name("NAME")
      ->check(ruleName());
}

CLI::App* declareCheck(CLI::App& app, RawOptions& options) {
  CLI::App* check = app.add_subcommand("check", "Report where a map file does not say what it appears to");
  check->footer(
      "One finding a line, FILE:LINE:COLUMN: warning: TEXT [-WNAME], with the line and a caret under it; or\n"
      "error: with ponddist's message for what makes ponddist stop. Exit status 0 when nothing is reported,\n"
      "1 for warnings only, 2 for any error.");
  addFormat(check, options.checkFormat,
            "text (for people and editors), json, sarif (SARIF 2.1.0) or github (GitHub Actions annotations)",
            {"text", "json", "sarif", "github"});
  addOutput(check, options, "the findings");
  check->add_flag("--no-source", options.noSource, "Leave out the line and caret under each finding");
  // oneOf compares exactly, so "Always" is refused. As its first letter differs in case from
  // "always", the message suggests no other word.
  check
      ->add_option("--color", options.colour,
                   "Colour the text: auto (where standard output is a terminal and NO_COLOR is unset), "
                   "always or never")
      ->check(oneOf({"auto", "always", "never"}))
      ->capture_default_str();
  addRuleOptions(check, options);
  // --diff is declared inside the call because excludes needs the option to exist. CLI11 applies
  // an exclusion both ways, so the pair is refused whichever comes first.
  check
      ->add_flag(
          "--fix", options.fix,
          "Mend each file toward what it likely means (a byte-order mark, tabs or commas between numbers, "
          "line ends of a carriage return alone, a count one off), say each mend, then report what is left")
      ->excludes(
          check->add_flag("--diff", options.diff, "Show the mends --fix would make as a unified diff"));
  addMapInputs(check, options, false);
  return check;
}

// Takes no options of its own; the parameter is there so that its signature matches the other
// declare functions.
CLI::App* declareLsp(CLI::App& app, RawOptions& /*options*/) {
  CLI::App* lsp = app.add_subcommand(
      "lsp", "A language server for map files, for editors: check's findings as you type, fmt, check --fix");
  lsp->footer(
      "Speaks the Language Server Protocol on standard input and output, as an editor starts it; see the\n"
      "manual for Neovim's and VS Code's settings. Besides the findings, formatting and mends, hovering\n"
      "over a path or vertex line shows its smallest height, and inlay hints show each vertex's.");
  return lsp;
}

CLI::App* declareDraw(CLI::App& app, RawOptions& options) {
  CLI::App* draw = app.add_subcommand("draw", "One picture of every map, with the closest pair marked");
  draw->footer(
      "One panel per map: the paths with the infinite lines ponddist measures to, the ponds with their\n"
      "vertices coloured by distance, every path and pond numbered, and the closest pair with its\n"
      "perpendicular, on top. No text over another at any size. Safe to open in a browser whatever the\n"
      "file names: no script, no external reference.");
  addOutput(draw, options, "the picture");
  addFormat(draw, options.drawFormat,
            "svg, png, pdf or html (a page to zoom in); none to a terminal but with -o -",
            {"svg", "png", "pdf", "html"});
  // Both ends of the range are accepted, and a value outside it is refused, not brought to the
  // nearest end: 24 passes, 23 is an error.
  draw->add_option("--dpi", options.pictureDpi, "Dots per inch of a PNG (96: a picture pixel a pixel)")
      ->type_name("N")
      ->transform(wholeNumberIn(24, 2400, "dots per inch"))
      ->capture_default_str();
  draw->add_option("--width", options.pictureWidth, "Width of the picture in pixels, a whole number")
      ->type_name("PX")
      ->transform(wholeNumberIn(200, 20000, "pixels"))
      ->capture_default_str();
  // The same option name as in pairs, but a number instead of a list, so it has a field of its
  // own. No default is captured, because the help describes one that is worked out from the
  // picture.
  draw->add_option("--columns", options.columnsAsked,
                   "Panels in a row (default: what makes the picture about square); never so many that a\n"
                   "panel gets narrower than its texts need")
      ->type_name("N")
      ->transform(wholeNumberIn(1, 100, "columns"));
  // No default is captured here either: it depends on how many maps there are, which is not known
  // while declaring. The field keeps its initial value when the option is absent.
  draw->add_option("--scale", options.scale,
                   "shared: one colour scale for every panel (the default for more than one map);\n"
                   "panel: a scale for each")
      ->type_name("shared|panel")
      ->check(oneOf({"shared", "panel"}));
  draw->add_option("--color-scale", options.colourScale,
                   "Colour by the distance or its logarithm (log where they span over two decades)")
      ->type_name("linear|log")
      ->check(oneOf({"linear", "log"}));
  draw->add_flag("--no-lines", options.noLines, "Leave out the dashed lines through the paths");
  // Free text with no check, so an empty title passes too.
  draw->add_option("--title", options.pictureTitle, "A heading over the picture, also its title in a browser")
      ->type_name("TEXT");
  addMapInputs(draw, options, true);
  return draw;
}

CLI::App* declareFmt(CLI::App& app, RawOptions& options) {
  CLI::App* fmt =
      app.add_subcommand("fmt", "Each map in its canonical form: exactly what ponddist reads, said plainly");
  fmt->footer(
      "The counts as read, single spaces, LF line ends, every coordinate as the integer it reads as, the "
      "lines\n"
      "a short file lacks written out, and nothing after the last vertex: ponddist gives the same output "
      "for\n"
      "it, and formatting it again changes nothing. What is dropped is said on standard error.");
  // Bound as a plain flag, so the field tells only whether it was given; the files to rewrite come
  // from addMapInputs below.
  fmt->add_flag(
      "-i,--in-place", options.inPlace,
      "Rewrite each file, whole or not at all (its mode kept); a file with an error is left as it is");
  fmt->add_flag("--check", options.checkOnly,
                "Write nothing; name each file that is not canonical, and exit with 1");
  fmt->add_flag("-q,--quiet", options.quiet, "Do not say what was dropped");
  // Without `many`, as for check: fmt takes several files but has no -k or progress options.
  addMapInputs(fmt, options, false);
  return fmt;
}
