// The options several subcommands declare alike, so that each reads and
// says the same everywhere: the maps, -o, --format, --by and --no-header.
#ifndef PONDMAP_COMMON_OPTIONS_H_
#define PONDMAP_COMMON_OPTIONS_H_

#include <CLI/CLI.hpp>
#include <span>
#include <string>

#include "cli/output_formats.h"
#include "cli/subcommand.h"
#include "common/project_file.h"

namespace pondmap::cli {

// The maps a subcommand reads, and with `many` what a long run over many
// maps wants: keep-going and a progress line.
void addMapInputs(CLI::App* command, MapOptions& maps, bool many);

// -o: where a subcommand writes `what`.
void addOutput(CLI::App* command, MapOptions& maps, const std::string& what);

// --format, empty where it is not given: the -o file's extension then
// chooses, else the first of `formats`.
CLI::Option* addFormat(CLI::App* command, std::string& format, std::string description,
                       std::span<const FormatName> formats);

// --by, which orders or filters by what `needs` asks for, and so needs it.
void addBy(CLI::App* command, std::string& by, const std::string& what, CLI::Option* needs);

// --config FILE and --isolated: which project file's settings hold, in
// place of the nearest pondmap.toml above each map.
void addProjectOptions(CLI::App* command, ProjectChoice& project);

// --no-header, for CSV and TSV.
void addNoHeader(CLI::App* command, bool& noHeader);

}  // namespace pondmap::cli

#endif  // PONDMAP_COMMON_OPTIONS_H_
