// Which warnings check gives, and which it makes errors: from what -W takes
// (on the command line, in a project file's [check] warnings, or from an
// editor's settings), read in order, a later choice overriding an earlier.
#ifndef PONDMAP_WARNING_CHOICES_H_
#define PONDMAP_WARNING_CHOICES_H_

#include <string>
#include <string_view>
#include <vector>

#include "common/check_diagnostics.h"
#include "common/project_file.h"

namespace pondmap::check {

// Empty where -W takes `flag`: NAME (a warning on again), no-NAME (off),
// error (every warning an error), no-error, error=NAME (that one an error,
// and on) or no-error=NAME, NAME a warning check knows. Otherwise why not.
std::string whyNoWarningFlag(std::string_view flag);

// The choices that `flags`, each one -W takes, make in order.
WarningChoices warningChoicesOf(const std::vector<std::string>& flags);

// The choices of the project's settings, then of `flags` (the command
// line's, or an editor's) after them. Throws PondmapFailure at the place of
// a setting -W would not take.
WarningChoices warningChoicesOf(const ProjectSettings& settings, const std::vector<std::string>& flags);

// Every value -W takes, with a line on what each does, for completion.
void listWarningFlags(std::vector<std::string>& flags, std::vector<std::string>& helps);

}  // namespace pondmap::check

#endif  // PONDMAP_WARNING_CHOICES_H_
