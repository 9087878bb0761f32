// pondmap check's findings as GitHub Actions workflow commands, which the
// runner turns into annotations on the pull request:
// "::warning file=F,line=L,col=C,endColumn=E,title=NAME::MESSAGE".
#ifndef PONDMAP_CHECK_GITHUB_H_
#define PONDMAP_CHECK_GITHUB_H_

#include <string>
#include <vector>

#include "common/check_diagnostics.h"

namespace pondmap::check {

// A command a finding: an error ::error, a warning ::warning, a note
// ::notice; its notes joined to its message. Escaped as GitHub documents: in
// the message %, CR and LF; in a property value also : and ,.
void appendCheckGithub(std::string& out, const std::vector<FileDiagnostics>& files);

}  // namespace pondmap::check

#endif  // PONDMAP_CHECK_GITHUB_H_
