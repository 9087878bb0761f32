// pondmap check: where the lenient reading of a map file changes or drops
// what the file appears to say, in the compiler form editors jump to:
// "FILE:LINE:COLUMN: warning: TEXT", and "error:" with ponddist's message
// for what makes ponddist stop.
#ifndef PONDMAP_CHECK_COMMAND_H_
#define PONDMAP_CHECK_COMMAND_H_

#include <string>
#include <vector>

#include "text_output.h"

// Check every file in turn, going on after a file with an error. Returns
// the exit status: 0 when nothing was reported, 1 for warnings only, 2 when
// any file had an error.
int checkMaps(const std::vector<std::string>& files, BufferedOutput& out);

#endif  // PONDMAP_CHECK_COMMAND_H_
