/*
 * Declares the subcommand's options, turns what was parsed into a PairsRequest and hands that to
 * writePairs. The options are bound to members of one Pairs object, so parsing writes straight
 * into it: the distance bound and the thread count land in request_ itself, while format, columns
 * and distance kind arrive as text. settle() converts that text after parsing and run() passes the
 * finished request on, so declare(), settle() and run() have to go in that order.
 */
#include "pairs/pairs_options.h"

#include <optional>
#include <string>
#include <vector>

#include "cli/common_options.h"
#include "cli/map_runs.h"
#include "cli/option_checks.h"
#include "cli/output_formats.h"
#include "common/pair_columns.h"
#include "common/pair_measures.h"
#include "pairs/pairs_command.h"

namespace pondmap::pairs {

namespace {

using cli::MapOptions;

// The formats: each with its files' extensions and its value; the first is the default.
const cli::FormatTable<PairsFormat> kFormats = {
    {{"csv", {".csv"}}, PairsFormat::kCsv},
    {{"tsv", {".tsv"}}, PairsFormat::kTsv},
    {{"jsonl", {".jsonl", ".ndjson"}}, PairsFormat::kJsonLines},
};

class Pairs : public cli::Subcommand {
 public:
  CLI::App* declare(CLI::App& app, MapOptions& maps) override {
    CLI::App* pairs = app.add_subcommand("pairs", "Every pair of path and pond vertex, as data");
    pairs->footer(
        "Columns by default: map,path,pond,vertex,x,y,alpha,c,cinitial,ainitial,h,h_exact, in ponddist's "
        "trace\n"
        "order; more with --columns: file,x1,y1,x2,y2,foot_x,foot_y,t,d_segment. Numbers in the shortest "
        "form\n"
        "that reads back as the same double; NaN as an empty CSV field or null.\n\n"
        "Examples:\n"
        "  pondmap pairs -o pairs.csv maps/\n"
        "  pondmap pairs --columns file,path,pond,vertex,h --max-distance 2 lakes.map");
    cli::addFormat(
        pairs, format_,
        "csv (RFC 4180, with a header row), tsv (tab-separated, a header row) or jsonl (JSON Lines)",
        kFormats.formats());
    pairs
        ->add_option("--columns", columns_,
                     "The columns, comma-separated, in the order given; all for every one")
        ->type_name("LIST")
        ->check(cli::columnList());
    // Without the option the optional stays empty and writePairs keeps every pair. Presence
    // counts, not the number: a bound of 0 still filters, and a pair exactly at the bound is kept.
    CLI::Option* maxDistance = pairs
                                   ->add_option("--max-distance", request_.maxDistance,
                                                "Only the pairs whose distance --by is at most D")
                                   ->type_name("D")
                                   ->check(cli::distanceValue());
    cli::addBy(pairs, by_,
               "The distance --max-distance holds to: h (ponddist's), h_exact or d_segment (to the segment)",
               maxDistance);
    cli::addNoHeader(pairs, noHeader_);
    cli::addOutput(pairs, maps, "the rows");
    declareThreads(pairs);
    cli::addMapInputs(pairs, maps, true);
    return pairs;
  }

  void settle(const CLI::App& /*command*/, const MapOptions& maps) override {
    request_.format = kFormats.valueOf(kFormats.chosen(format_, maps.outputFile));
    std::string unused;
    // An empty text keeps the request's default columns. The dereferences here and for by_ have no
    // fallback, so both texts must name known values by now; for the list, the check on --columns
    // runs first, during parsing.
    if (!columns_.empty()) request_.columns = *columnsNamed(columns_, unused);
    request_.by = *distanceKindNamed(by_);
    request_.header = !noHeader_;
  }

  int run(const MapOptions& maps, const std::vector<std::string>& files, BufferedOutput& out,
          Report& report) override {
    return cli::runOnAllMaps(maps, files, cli::Writing::kAsMapsAreRead, report,
                             [this, &out, &report](const std::vector<MapInput>& inputs, Progress& progress) {
                               writePairs(inputs, request_, progress, out, report);
                             });
  }

 private:
  void declareThreads(CLI::App* pairs) {
    // Set before the option is declared, because capture_default_str() records the value held at
    // that moment for the help: on 8 cores it shows 8, not the request's initial 1.
    request_.threads = cli::coresAvailable();
    pairs
        ->add_option(
            "-j,--jobs", request_.threads,
            "Make the rows on N threads (the output is the same for every N); the number of cores by default")
        ->type_name("N")
        ->transform(cli::wholeNumberIn(1, 1024, "threads"))
        ->capture_default_str();
  }

  PairsRequest request_;
  std::string format_;   // empty where --format is not given
  std::string columns_;  // empty: the default columns
  std::string by_ = "h";
  bool noHeader_ = false;
};

}  // namespace

// Parsing writes into this object's members, so it has to outlive both the parsing and run().
std::unique_ptr<cli::Subcommand> subcommand() { return std::make_unique<Pairs>(); }

}  // namespace pondmap::pairs
