/*
 * Reads an earlier run's SARIF into counts of results by file URI and fingerprint, then spends
 * those counts on the findings of the present run. The constructor fills known_ and turns bad
 * input into a PondmapFailure; leaveOut lowers the counts as it drops findings, so a second call
 * on the same object matches only what the first left over.
 */
#include "check/baseline.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "check/finding_identity.h"
#include "common/failure.h"

namespace pondmap::check {

namespace {

using nlohmann::json;

json documentOf(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw PondmapFailure("--baseline: " + file + ": " + std::strerror(errno), errno);
  json document =
      json::parse(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), nullptr, false);
  // Tested before the document's shape, or a read error would be reported as a file that is not
  // SARIF. The parse above does not throw: bad syntax gives a discarded value.
  if (in.bad()) throw PondmapFailure("--baseline: " + file + ": cannot be read", EIO);
  if (document.is_discarded() || !document.is_object() || !document.contains("runs"))
    throw PondmapFailure("--baseline: " + file + ": not a SARIF log");
  return document;
}

// The absolute URI of a result's file: its reference resolved against its
// base; empty for a result without a place (standard input's).
std::string fileUriOfResult(const json& result, const json& run) {
  const json* location = nullptr;
  if (result.contains("locations") && !result["locations"].empty())
    location = &result["locations"][0]["physicalLocation"]["artifactLocation"];
  if (location == nullptr) return "";
  std::string uri = location->at("uri").get<std::string>();
  if (location->contains("uriBaseId")) {
    const std::string base = location->at("uriBaseId").get<std::string>();
    // Plain joining, so the base has to end in a slash: "maps/" and "a.map" give "maps/a.map". A
    // base the run does not define makes at() throw, which the constructor catches.
    uri = run.at("originalUriBaseIds").at(base).at("uri").get<std::string>() + uri;
  }
  return uri;
}

}  // namespace

Baseline::Baseline(const std::string& sarifFile) {
  const json document = documentOf(sarifFile);
  try {
    // SARIF's shapes, held to, so that a document of another shape is no
    // baseline that silently knows nothing.
    if (!document.at("runs").is_array()) throw json::type_error::create(302, "runs are no list", &document);
    for (const json& run : document.at("runs")) {
      if (run.at("tool").at("driver").at("name") != "pondmap")
        throw json::other_error::create(501, "a run of another tool than pondmap", &run);
      if (!run.contains("results")) continue;
      if (!run.at("results").is_array()) throw json::type_error::create(302, "results are no list", &run);
      for (const json& result : run.at("results")) {
        const std::string fingerprint =
            result.at("partialFingerprints").at(std::string(kFingerprintKey)).get<std::string>();
        // A new key starts at 0, so two alike results count 2 and cover two findings.
        ++known_[{fileUriOfResult(result, run), fingerprint}];
      }
    }
  } catch (const json::exception& error) {
    throw PondmapFailure(
        "--baseline: " + sarifFile +
        ": not pondmap check's SARIF (pondmap check --format sarif -o FILE makes it): " + error.what());
  }
}

size_t Baseline::leaveOut(std::vector<FileDiagnostics>& files, std::string_view workingFolder) {
  size_t dropped = 0;
  for (FileDiagnostics& file : files) {
    const std::string uri = fileUriOf(file.name, workingFolder);
    const std::vector<std::string> fingerprints = fingerprintsOf(file);
    std::vector<Diagnostic> kept;
    bool droppingNotes = false;
    for (size_t i = 0; i < file.diagnostics.size(); ++i) {
      Diagnostic& diagnostic = file.diagnostics[i];
      if (diagnostic.explains && droppingNotes) continue;
      const auto known = known_.find({uri, fingerprints[i]});
      // A note that explains a finding uses up no count. The flag lasts from a dropped finding
      // through the explaining notes right after it. With a count of 2, three alike findings lose
      // the first two and keep the third.
      droppingNotes = !diagnostic.explains && known != known_.end() && known->second > 0;
      if (!droppingNotes) {
        kept.push_back(std::move(diagnostic));
        continue;
      }
      --known->second;
      ++dropped;
    }
    // The file stays in the list even with nothing kept, so the caller's indices still hold.
    file.diagnostics = std::move(kept);
  }
  return dropped;
}

}  // namespace pondmap::check
