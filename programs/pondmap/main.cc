// pondmap closest|pairs|check|draw|export|fmt [OPTIONS] MAP...
// pondmap lsp
//
// The companion of ponddist, over the same reader and distance computation:
// where the smallest distance comes from, every pair as data, a check of
// what a map file really says, a picture of the maps, the maps as
// geographic data, and a map in its canonical form. Wiring only: the table
// of subcommands, options in, library calls, and failures turned into
// "pondmap: MESSAGE" with exit status 2.
#include <exception>
#include <new>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "check_command.h"
#include "closest_command.h"
#include "command_line.h"
#include "draw_command.h"
#include "export_command.h"
#include "failure.h"
#include "fatal.h"
#include "fmt_command.h"
#include "lsp_server.h"
#include "map_inputs.h"
#include "output_file.h"
#include "pairs_command.h"
#include "picture_render.h"
#include "progress.h"
#include "stop.h"
#include "text_output.h"

namespace {

// How a subcommand takes its maps, by the handler it has: the file names,
// each to read its own way; the maps one by one as they are read; or every
// map read before anything is written, so that a map that ends the run
// leaves no output behind.
using TakesNames = int (*)(const PondmapOptions&, const std::vector<std::string>& files, BufferedOutput&);
using TakesMapByMap = void (*)(const PondmapOptions&, MapInputs&, Progress&, BufferedOutput&);
using TakesAllMaps = void (*)(const PondmapOptions&, const std::vector<MapInput>&, Progress&,
                              BufferedOutput&);

struct SubcommandRow {
  DeclareSubcommand declare;  // its name, help and options
  std::variant<TakesNames, TakesMapByMap, TakesAllMaps> run;
  // Whether it writes its output while the maps are read: a progress line
  // then counts what is written, and keeps off a terminal that shows it.
  bool (*streams)(const PondmapOptions&);
  // Whether it writes -o's file itself (export, through GDAL), rather than
  // through the output it is given.
  bool writesOwnFiles = false;
};

bool never(const PondmapOptions& /*options*/) { return false; }
bool always(const PondmapOptions& /*options*/) { return true; }

// In the order --help lists them.
const SubcommandRow kSubcommands[] = {
    {declareClosest,
     TakesMapByMap{[](const PondmapOptions& options, MapInputs& maps, Progress& progress,
                      BufferedOutput& out) { writeClosest(maps, options.closest, progress, out); }},
     [](const PondmapOptions& options) { return options.closest.format == ClosestFormat::kJsonLines; }},
    {declarePairs,
     TakesAllMaps{[](const PondmapOptions& options, const std::vector<MapInput>& inputs, Progress& progress,
                     BufferedOutput& out) { writePairs(inputs, options.pairs, progress, out); }},
     always},
    {declareCheck,
     TakesNames{
         [](const PondmapOptions& options, const std::vector<std::string>& files, BufferedOutput& out) {
           if (options.listWarnings) return listWarnings(out), 0;
           if (!options.explain.empty()) return explainRule(options.explain, out), 0;
           return checkMaps(files, options.check, out);
         }},
     never},
    {declareDraw,
     TakesAllMaps{[](const PondmapOptions& options, const std::vector<MapInput>& inputs,
                     Progress& /*progress*/, BufferedOutput& out) {
       out.write(renderedPicture(drawMaps(inputs, options.draw), options.pictureFormat, options.dpi));
     }},
     never},
    {declareExport,
     TakesAllMaps{[](const PondmapOptions& options, const std::vector<MapInput>& inputs,
                     Progress& /*progress*/,
                     BufferedOutput& out) { exportMaps(inputs, options.exported, out); }},
     never, true},
    {declareFmt,
     TakesNames{[](const PondmapOptions& options, const std::vector<std::string>& files,
                   BufferedOutput& out) { return formatMaps(files, options.fmt, out); }},
     never},
    {declareLsp,
     TakesNames{[](const PondmapOptions& /*options*/, const std::vector<std::string>& /*files*/,
                   BufferedOutput& /*out*/) { return pondmap::lsp::serve(pondmap::lsp::standardStreams()); }},
     never},
};

// Run `row`'s handler on the maps `files` names; returns the exit status.
int runMaps(const SubcommandRow& row, const PondmapOptions& options, const std::vector<std::string>& files,
            BufferedOutput& out) {
  if (const auto* takesNames = std::get_if<TakesNames>(&row.run)) return (*takesNames)(options, files, out);
  MapInputs maps(files, options.keepGoing);
  Progress progress(options.progress, row.streams(options) && options.outputFile == "-", maps.amountGiven());
  if (const auto* takesMapByMap = std::get_if<TakesMapByMap>(&row.run)) {
    (*takesMapByMap)(options, maps, progress, out);
  } else {
    const std::vector<MapInput> inputs = maps.readAll();
    // Reading is the work that progress shows for a whole picture or
    // document; a table counts its maps as it writes them.
    if (!row.streams(options)) {
      for (size_t i = 0; i < inputs.size(); ++i) progress.mapDone(0);
      progress.finish();
    }
    std::get<TakesAllMaps>(row.run)(options, inputs, progress, out);
  }
  // With keep-going, a map passed over still makes the run a failure.
  return maps.amountSkipped() > 0 ? kFatalExitStatus : 0;
}

// Run `row`, its output going to -o's file (opened first, so that a file
// that cannot be written is said before the work is done) or standard
// output.
int runSubcommand(const SubcommandRow& row, const PondmapOptions& options,
                  const std::vector<std::string>& files) {
  BufferedOutput out;
  if (!row.writesOwnFiles) out.sendTo(options.outputFile);
  const int status = runMaps(row, options, files, out);
  out.finish();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  reserveStackForFatalStops();
  // The reader's fatal stops become exceptions, reported pondmap's way.
  throwOnFatalStop();
  ignoreFileSizeSignal();
  try {
    std::vector<DeclareSubcommand> declarations;
    for (const SubcommandRow& row : kSubcommands) declarations.push_back(row.declare);
    const CommandLine commandLine = readCommandLine(argc, argv, declarations);
    if (commandLine.exitStatus) return *commandLine.exitStatus;
    const PondmapOptions& options = commandLine.options;
    const std::vector<std::string> files = mapFilesOf(options.files, options.namesFile);
    if (options.outputFile != "-") refuseMapAsOutput("-o", options.outputFile, files);
    return runSubcommand(kSubcommands[commandLine.subcommand], options, files);
  } catch (const std::bad_alloc&) {
    stopPondmap("out of memory");
  } catch (const PondmapFailure& failure) {
    stopPondmap(failure.what());
  } catch (const std::exception& error) {
    // Not expected; said plainly rather than left to std::terminate.
    stopPondmap(error.what());
  }
}
