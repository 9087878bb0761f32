// A workflow command of GitHub Actions that the runner turns into an
// annotation on a file: "::warning file=F,line=L,col=C,endColumn=E,
// title=T::MESSAGE", escaped as GitHub documents: in the message %, CR and
// LF; in a property value also : and ,. What check finds and what fmt
// --check refuses are both written so.
#ifndef PONDMAP_GITHUB_ANNOTATION_H_
#define PONDMAP_GITHUB_ANNOTATION_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace pondmap {

struct GithubPlace {
  std::string_view file;
  int64_t line = 0;    // from 1; 0 for the file as a whole
  int64_t column = 0;  // from 1; 0 for the whole line
  int64_t endColumn = 0;
};

// The command, with its line feed. `level` is "error", "warning" or
// "notice"; an empty title is left out.
std::string githubAnnotation(std::string_view level, const GithubPlace& place, std::string_view title,
                             std::string_view message);

}  // namespace pondmap

#endif  // PONDMAP_GITHUB_ANNOTATION_H_
