/*
 * Splits path strings by text alone, without touching the disk; extensionOf works on what
 * baseNameOf returns.
 */
#include "export/file_names.h"

#include <cctype>
#include <cstdlib>

namespace pondmap::export_ {

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole string is kept.
std::string baseNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string extensionOf(const std::string& path) {
  const std::string name = baseNameOf(path);
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == name.size() || name == "..") return "";
  std::string extension = name.substr(dot);
  for (char& ch : extension) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return extension;
}

}  // namespace pondmap::export_
