// export's command line: its options declared (declareExport, with the
// other subcommands' in option_declarations.h) and read into its request.
#ifndef PONDMAP_EXPORT_OPTIONS_H_
#define PONDMAP_EXPORT_OPTIONS_H_

#include "export_layers.h"
#include "option_declarations.h"

// What export is asked for, from the values its options were given.
ExportRequest exportRequestOf(const RawOptions& raw);

#endif  // PONDMAP_EXPORT_OPTIONS_H_
