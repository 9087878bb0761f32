/*
 * Declares the options of the closest subcommand, turns what was parsed into a ClosestRequest and
 * runs that over the maps. The steps share the object's members: declare binds the options to
 * them, settle resolves the format and distance names into request_, and run reads request_. They
 * have to come in that order, since run picks its way of writing from the format that settle
 * stored.
 */
#include "closest/closest_options.h"

#include <limits>
#include <string>
#include <vector>

#include "cli/common_options.h"
#include "cli/map_runs.h"
#include "cli/option_checks.h"
#include "cli/output_formats.h"
#include "closest/closest_command.h"
#include "common/pair_measures.h"

namespace pondmap::closest {

namespace {

using cli::MapOptions;

// The formats: each with its files' extensions and its value; the first is the default.
const cli::FormatTable<ClosestFormat> kFormats = {
    {{"text", {".txt"}}, ClosestFormat::kText},
    {{"json", {".json"}}, ClosestFormat::kJson},
    {{"jsonl", {".jsonl", ".ndjson"}}, ClosestFormat::kJsonLines},
    {{"csv", {".csv"}}, ClosestFormat::kCsv},
    {{"tsv", {".tsv"}}, ClosestFormat::kTsv},
};

// The parser writes into these members by reference and the --json callback holds `this`, so the
// object must stay alive and in place for as long as the declared options can be parsed.
class Closest : public cli::Subcommand {
 public:
  CLI::App* declare(CLI::App& app, MapOptions& maps) override {
    CLI::App* closest =
        app.add_subcommand("closest", "The smallest distance of each map and the pair that gives it");
    closest->footer(
        "Then the smallest over all maps, whose text is what ponddist prints after \"The max distance is: "
        "\".\n"
        "Beside it, the exact height (integer cross product over the path's length), which ponddist's law\n"
        "of cosines can miss in the sixth decimal near a line.\n\n"
        "Examples:\n"
        "  pondmap closest lakes.map\n"
        "  pondmap closest --top 5 --by h_exact --format csv maps/");
    CLI::Option* format = cli::addFormat(
        closest, format_,
        "text (aligned, for people), json (one document), jsonl (one object per map, each as soon as its "
        "map is done), or csv or tsv (a row per map)",
        kFormats.formats());
    // Stores the same string as --format json, so settle needs no case for it; giving both options
    // is a command line error.
    closest
        ->add_flag_callback(
            "--json", [this] { format_ = "json"; }, "The same as --format json")
        ->excludes(format);
    // A K of 0 is accepted and counts as not asking: settle refuses a table only for a K above 0.
    CLI::Option* top =
        closest
            ->add_option("--top", request_.top,
                         "Also list each map's K nearest pairs, nearest first (text, json, jsonl)")
            ->type_name("K")
            ->transform(cli::wholeNumberIn(0, std::numeric_limits<int>::max(), "pairs"));
    cli::addBy(closest, by_,
               "The distance --top ranks by: h (ponddist's), h_exact or d_segment (to the segment)", top);
    cli::addNoHeader(closest, noHeader_);
    cli::addOutput(closest, maps, "the results");
    cli::addMapInputs(closest, maps, true);
    return closest;
  }

  void settle(const CLI::App& /*command*/, const MapOptions& maps) override {
    // Resolved before the check below, which compares names: a csv that comes from the output
    // file's extension has to be refused with --top just as --format csv is.
    format_ = kFormats.chosen(format_, maps.outputFile);
    if (request_.top > 0 && (format_ == "csv" || format_ == "tsv")) {
      throw CLI::ValidationError("--top",
                                 "a table of a row a map has no room for the nearest pairs; give --format "
                                 "json or jsonl (or pondmap pairs --max-distance)");
    }
    request_.format = kFormats.valueOf(format_);
    request_.keepGoing = maps.keepGoing;
    // The result is dereferenced untested, so a name that --by accepts has to be one
    // distanceKindNamed knows.
    request_.by = *distanceKindNamed(by_);
    request_.header = !noHeader_;
  }

  int run(const MapOptions& maps, const std::vector<std::string>& files, BufferedOutput& out,
          Report& report) override {
    // JSON Lines are written as the maps are read.
    const cli::Writing writing =
        request_.format == ClosestFormat::kJsonLines ? cli::Writing::kAsMapsAreRead : cli::Writing::kWhenDone;
    // The callback refers to the caller's `out`, so it must not be kept beyond this call.
    return cli::runMapByMap(maps, files, writing, report,
                            [this, &out](MapInputs& inputs, Progress& progress) {
                              writeClosest(inputs, request_, progress, out);
                            });
  }

 private:
  // Filled in two steps: top during parsing, the other fields in settle.
  ClosestRequest request_;
  std::string format_;  // empty where --format is not given
  std::string by_ = "h";
  bool noHeader_ = false;
};

}  // namespace

std::unique_ptr<cli::Subcommand> subcommand() { return std::make_unique<Closest>(); }

}  // namespace pondmap::closest
