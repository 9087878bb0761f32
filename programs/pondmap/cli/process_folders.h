// The folders the command line's process gives its work, read here, at the
// front end, and handed in with each request: the work below reads no
// working folder and no environment of its own.
#ifndef PONDMAP_CLI_PROCESS_FOLDERS_H_
#define PONDMAP_CLI_PROCESS_FOLDERS_H_

#include <string>

namespace pondmap::cli {

// The working folder, as an absolute path: "/" where it cannot be had (it
// was removed), as SARIF's base must still be one.
std::string workingFolderOfProcess();

// Where scratch files go, without a slash at its end: TMPDIR where it names
// a folder by its full path (one starting with "/"), else /tmp.
std::string temporaryFolderOfProcess();

}  // namespace pondmap::cli

#endif  // PONDMAP_CLI_PROCESS_FOLDERS_H_
