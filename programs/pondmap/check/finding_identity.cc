/*
 * Turns file names into URIs and findings into fingerprints that survive changes elsewhere in the
 * file. A fingerprint leaves out the line number, so a finding that merely moves keeps it; a
 * change in the hashed text or its order would make every stored one stop matching.
 */
#include "check/finding_identity.h"

#include <cstdint>
#include <map>
#include <utility>

namespace pondmap::check {

namespace {

// FNV-1a, 64 bits: stable across builds and machines, which std::hash is
// not promised to be.
uint64_t hashOf(std::string_view bytes) {
  uint64_t hash = 0xcbf29ce484222325U;
  for (const char ch : bytes) {
    // Without the cast, a byte from 0x80 up could be sign-extended and alter the upper bits too.
    hash ^= static_cast<unsigned char>(ch);
    hash *= 0x100000001b3U;
  }
  return hash;
}

std::string hexOf(uint64_t value) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex(16, '0');
  // Fills from the last digit back, so small values keep their leading zeros.
  for (size_t i = 16; i-- > 0; value >>= 4) hex[i] = kHex[value & 0xF];
  return hex;
}

}  // namespace

std::string uriPathOf(std::string_view path) {
  std::string uri;
  for (const char ch : path) {
    const auto byte = static_cast<unsigned char>(ch);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
        std::string_view("-._~/").find(ch) != std::string_view::npos) {
      uri += ch;
    } else {
      static constexpr char kUpperHex[] = "0123456789ABCDEF";  // as RFC 3986 prefers them
      uri += '%';
      uri += kUpperHex[byte >> 4];
      uri += kUpperHex[byte & 0xF];
    }
  }
  return uri;
}

std::string folderUriOf(std::string_view workingFolder) {
  std::string base = "file://" + uriPathOf(workingFolder);
  if (!base.ends_with('/')) base += '/';  // a base names a folder
  return base;
}

std::string fileUriOf(std::string_view name, std::string_view workingFolder) {
  if (name == "<stdin>") return "";
  if (name.starts_with('/')) return "file://" + uriPathOf(name);
  return folderUriOf(workingFolder) + uriPathOf(name);
}

std::vector<std::string> fingerprintsOf(const FileDiagnostics& file) {
  std::vector<std::string> fingerprints;
  std::map<std::string, int> seen;
  for (const Diagnostic& diagnostic : file.diagnostics) {
    std::string what = diagnostic.rule;
    what += '\n';
    what += diagnostic.hasSource ? diagnostic.source : diagnostic.message;
    // The first of several alike gets 0, the next 1, which keeps their fingerprints apart. The
    // count is looked up before it is appended to the key.
    const int before = seen[what]++;
    what += '\n';
    what += std::to_string(before);
    fingerprints.push_back(hexOf(hashOf(what)));
  }
  return fingerprints;
}

}  // namespace pondmap::check
