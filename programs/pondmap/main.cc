// pondmap closest|pairs|check [OPTIONS] MAP...
//
// The companion of ponddist, over the same reader and distance computation:
// where the smallest distance comes from, every pair as data, and a check of
// what a map file really says. Wiring only: options in, library calls, and
// failures turned into "pondmap: MESSAGE" with exit status 2.
#include <CLI/CLI.hpp>
#include <new>
#include <string>
#include <vector>

#include "check_report.h"
#include "closest_report.h"
#include "draw_report.h"
#include "fatal.h"
#include "map_inputs.h"
#include "pairs_report.h"
#include "text_output.h"

namespace {

constexpr int kUsageStatus = 2;

// CLI11's messages, with the program's name in front; any mistake in the
// options gets status 2, as bad input does.
std::string failureMessage(const CLI::App* app, const CLI::Error& error) {
  (void)app;
  return std::string("pondmap: ") + error.what() + "\nRun with --help for more information.\n";
}

void addMapFiles(CLI::App* command, std::vector<std::string>& files) {
  command->add_option("MAP", files, "Map files, read in this order; - reads standard input")
      ->required()
      ->type_name("FILE");
}

int runPondmap(int argc, char** argv) {
  // The reader's fatal stops become exceptions, reported pondmap's way.
  throwOnFatalStop();

  CLI::App app(
      "Where ponddist's smallest distance comes from, every pair as data, and a check of map files.\n"
      "Maps, paths, ponds and vertices are counted from 0, as in ponddist's listing.",
      "pondmap");
  app.set_version_flag("--version", "pondmap " PONDMAP_VERSION, "Print the version and exit");
  app.require_subcommand(1);
  app.failure_message(failureMessage);

  std::vector<std::string> files;

  CLI::App* closest =
      app.add_subcommand("closest", "The smallest distance of each map and the pair that gives it");
  closest->footer(
      "Then the smallest over all maps, whose text is what ponddist prints after \"The max distance is: \".\n"
      "Beside it, the exact height (integer cross product over the path's length), which ponddist's law\n"
      "of cosines can miss in the sixth decimal near a line.");
  bool json = false;
  closest->add_flag("--json", json, "Write one JSON document instead of aligned text");
  addMapFiles(closest, files);

  CLI::App* pairs = app.add_subcommand("pairs", "Every pair of path and pond vertex, as data");
  pairs->footer(
      "Columns: map,path,pond,vertex,x,y,alpha,c,cinitial,ainitial,h,h_exact, in ponddist's trace order.\n"
      "Numbers in the shortest form that reads back as the same double; NaN as an empty CSV field or null.");
  std::string formatName = "csv";
  pairs->add_option("--format", formatName, "csv (RFC 4180, with a header row) or jsonl (JSON Lines)")
      ->check(CLI::IsMember({"csv", "jsonl"}))
      ->capture_default_str();
  addMapFiles(pairs, files);

  CLI::App* check = app.add_subcommand("check", "Report where a map file does not say what it appears to");
  check->footer(
      "One line per finding, FILE:LINE:COLUMN: warning: TEXT, or error: with ponddist's message for what\n"
      "makes ponddist stop. Exit status 0 when nothing is reported, 1 for warnings only, 2 for any error.");
  addMapFiles(check, files);

  CLI::App* draw = app.add_subcommand("draw", "One SVG picture of every map, with the closest pair marked");
  draw->footer(
      "One panel per map: the paths with the infinite lines ponddist measures to, the ponds with their\n"
      "vertices coloured by distance, and the closest pair with its perpendicular. Safe to open in a\n"
      "browser whatever the file names: no script, no external reference.");
  std::string pictureFile = "-";
  double pictureWidth = 960;
  draw->add_option("-o,--output", pictureFile,
                   "Write the picture to FILE (whole or not at all); - for standard output")
      ->type_name("FILE")
      ->capture_default_str();
  draw->add_option("--width", pictureWidth, "Width of the picture in pixels")
      ->type_name("PX")
      ->check(CLI::Range(200.0, 20000.0))
      ->capture_default_str();
  addMapFiles(draw, files);

  try {
    // CLI11 would only say that a subcommand is required; name the word.
    const auto named = [&](const CLI::App* command) { return argc > 1 && command->check_name(argv[1]); };
    if (argc > 1 && argv[1][0] != '-' && app.get_subcommands(named).empty()) {
      throw CLI::ExtrasError({argv[1]});
    }
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error);
    return status == 0 ? 0 : kUsageStatus;
  }

  BufferedOutput out;
  if (check->parsed()) return checkMaps(files, out);
  const std::vector<MapInput> inputs = readAllMapInputs(files);
  if (draw->parsed()) {
    const std::string picture = drawMaps(inputs, pictureWidth);
    if (pictureFile == "-") {
      out.text() = picture;
      out.flush();
    } else {
      writeWholeFile(pictureFile, picture);
    }
  } else if (closest->parsed()) {
    if (json) {
      writeClosestJson(inputs, out);
    } else {
      writeClosestText(inputs, out);
    }
  } else {
    writePairs(inputs, formatName == "jsonl" ? PairsFormat::kJsonLines : PairsFormat::kCsv, out);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  reserveStackForFatalStops();
  try {
    return runPondmap(argc, argv);
  } catch (const std::bad_alloc&) {
    stopPondmap("out of memory");
  } catch (const std::exception& error) {
    // Not expected; said plainly rather than left to std::terminate.
    stopPondmap(error.what());
  }
}
