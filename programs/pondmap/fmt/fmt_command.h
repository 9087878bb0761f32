// pondmap fmt: each map in its canonical form, exactly what ponddist reads,
// said plainly: the counts as read, single spaces, LF line ends, every
// coordinate as the integer it reads as, the lines a short file lacks
// written out as the zeros they read as, and nothing after the last vertex.
// ponddist gives the same output for the canonical form as for the map,
// and formatting it again changes nothing.
#ifndef PONDMAP_FMT_COMMAND_H_
#define PONDMAP_FMT_COMMAND_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/canonical_text.h"
#include "common/check_diagnostics.h"
#include "common/project_file.h"
#include "common/report.h"
#include "common/text_output.h"
#include "lib/map_model.h"
#include "lib/read_notes.h"

namespace pondmap::fmt {

struct FmtRequest {
  bool inPlace = false;   // -i: rewrite each file, whole or not at all
  bool check = false;     // --check: write nothing; say which files are not canonical
  bool quiet = false;     // --quiet: do not say what was dropped
  bool github = false;    // --format github: what --check finds as GitHub's annotations on standard output
  ProjectChoice project;  // whose settings hold: each map's pondmap.toml by default
};

// Why fmt leaves the map `file`, read with `notes`, as it is, or nothing:
// where its canonical form would say what the file does not (a value read
// otherwise than written, fields or text dropped, lines the counts announce
// made up as zeros), or check finds an error under `choices` (the
// project's settings): writing it would bake a misreading into the file,
// or hide the error check would have caught. "2 values read otherwise than
// written, the text after the last vertex dropped", say.
std::optional<std::string> whyLeftAsItIs(const std::string& file, const ReadNotes& notes,
                                         const check::WarningChoices& choices);

// fmt's canonical form of the map in `bytes` (`name` standing for it), for
// a caller that holds the text (the editor, the browser); what the form
// drops (blank lines after the map) said to `report` as fmt says it.
// PondmapFailure with fmt's message where fmt leaves it as it is;
// FatalStopError where ponddist stops on it.
std::string formattedBytes(std::string_view bytes, const std::string& name,
                           const check::WarningChoices& choices, Report& report);

// Format the maps `given` as asked, but those their project's settings exclude, and
// quietly where those say so; returns the exit status: 0, 1 where --check finds
// a file not canonical, 2 where a file cannot be read or is left as it is
// (whyLeftAsItIs, said whatever --quiet says; with -i the others are still
// formatted).
int formatMaps(const std::vector<std::string>& given, const FmtRequest& request, BufferedOutput& out,
               Report& report);

}  // namespace pondmap::fmt

#endif  // PONDMAP_FMT_COMMAND_H_
