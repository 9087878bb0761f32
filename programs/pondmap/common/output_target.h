// What a file name given to -o (or fmt -i) names, and so how it may be
// written without destroying what it should not: a descriptor of this
// process, a file that is no regular file, a regular file to replace whole,
// or one to rewrite in place because replacing it would lose its links,
// owner or group.
#ifndef PONDMAP_OUTPUT_TARGET_H_
#define PONDMAP_OUTPUT_TARGET_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pondmap {

enum class TargetKind {
  kDescriptor,  // /dev/stdout, /dev/fd/N and the like: written through the descriptor as it is
  kDevice,      // a FIFO, a terminal, a device: opened and written, never replaced
  kReplace,     // a regular file or a new one: a new file renamed over it once complete
  kRewrite,     // a regular file with other links, or another owner: written in place
};

struct OutputTarget {
  TargetKind kind;
  std::string path;  // the file to write, symbolic links followed (as far as one that names nothing)
  int descriptor;    // for kDescriptor
};

// The folder part of `path`, with its slash: "" for a bare name.
std::string folderOf(const std::string& path);

// The last component of `path`: all of it for a bare name.
std::string baseNameOf(const std::string& path);

// The extension of `path`'s last component, with its dot, lower case: none
// for "." and "..", a name that begins with its only dot, or one that ends
// with it. The one rule by which -o's name chooses a format.
std::string extensionOf(const std::string& path);

// What `path` names. Symbolic links are followed to the file they name,
// also one that does not exist yet, which is then made there (the link
// stays). Returns the errno that makes `path` unwritable in `error`
// (ELOOP for a loop of links, EACCES for a file we may not write), else 0.
OutputTarget outputTargetOf(const std::string& path, int& error);

// Why `file` cannot be rewritten in place by `option` ("fmt -i", "check
// --fix"), or nothing: only a regular file can (a FIFO would wait for a
// reader, and a descriptor of ours, such as /dev/fd/3, is no name of a file
// to replace, nor one we could cut to a shorter length).
std::optional<std::string> whyNotRewritable(std::string_view option, const std::string& file);

// The one of `maps` that `path` is, under whatever name (the same file, by
// device and inode; "-" is standard input, whatever it reads), or nothing.
std::optional<std::string> mapNamedBy(const std::string& path, const std::vector<std::string>& maps);

// Stop with "pondmap: OPTION FILE: ..." when `output` is, under whatever
// name, one of `maps` (the same file, by device and inode; "-" is standard
// input, whatever it reads): writing it would destroy the map.
void refuseMapAsOutput(std::string_view option, const std::string& output,
                       const std::vector<std::string>& maps);

}  // namespace pondmap

#endif  // PONDMAP_OUTPUT_TARGET_H_
