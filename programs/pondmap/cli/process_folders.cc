/*
 * Reads the working folder and TMPDIR from the process, each with a fixed folder to fall back on.
 */
#include "cli/process_folders.h"

#include <limits.h>
#include <unistd.h>

#include <cstdlib>

namespace pondmap::cli {

std::string workingFolderOfProcess() {
  char folder[PATH_MAX];
  return ::getcwd(folder, sizeof folder) != nullptr ? folder : "/";
}

std::string temporaryFolderOfProcess() {
  const char* folder = std::getenv("TMPDIR");
  if (folder == nullptr || *folder != '/') return "/tmp";
  // The loop keeps at least one character: "/var/tmp//" becomes "/var/tmp", but "/" stays.
  std::string path = folder;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace pondmap::cli
