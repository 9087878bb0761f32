// The parts of a file's name that export's outputs are made from.
#ifndef PONDMAP_FILE_NAMES_H_
#define PONDMAP_FILE_NAMES_H_

#include <string>

namespace pondmap::export_ {

// The last component of `path`: all of it for a bare name.
std::string baseNameOf(const std::string& path);

// The extension of `path`'s last component, with its dot, lower case: none
// for "." and "..", a name that begins with its only dot, or one that ends
// with it.
std::string extensionOf(const std::string& path);

}  // namespace pondmap::export_

#endif  // PONDMAP_FILE_NAMES_H_
