// What makes a finding the same one in a later run, for a baseline: the URI
// of its file, and a fingerprint of its rule and the text it is about,
// which stays as lines are added or removed around it. SARIF carries both,
// so that check's SARIF of one run is the baseline of the next, and a
// code-scanning service tells new findings from old ones the same way.
#ifndef PONDMAP_FINDING_IDENTITY_H_
#define PONDMAP_FINDING_IDENTITY_H_

#include <string>
#include <string_view>
#include <vector>

#include "common/diagnostic.h"

namespace pondmap::check {

// The key of check's fingerprint among a SARIF result's partialFingerprints.
inline constexpr std::string_view kFingerprintKey = "pondmapFinding/v1";

// `path` percent-encoded as a URI path: every byte but the unreserved ones
// and "/" as %XX, so that any name (spaces, "%", "#", bytes that are not
// UTF-8) makes a valid reference.
std::string uriPathOf(std::string_view path);

// The "file:" URI of the folder `workingFolder` (absolute), ending in "/",
// as SARIF's base names it.
std::string folderUriOf(std::string_view workingFolder);

// The absolute "file:" URI of the file named `name` (as given, relative to
// `workingFolder` or absolute); empty for standard input, which has none.
std::string fileUriOf(std::string_view name, std::string_view workingFolder);

// A fingerprint of each of `file`'s diagnostics, in order: sixteen hex
// digits of a hash of its rule, the line it is on as read (its message
// where it has none), and how many before it in the file share those two.
std::vector<std::string> fingerprintsOf(const FileDiagnostics& file);

}  // namespace pondmap::check

#endif  // PONDMAP_FINDING_IDENTITY_H_
