// The files of datasets that GDAL made, moved from their scratch folder to
// where -o says, as gdal_export.h describes: whole or not at all.
#ifndef PONDMAP_DATASET_FILES_H_
#define PONDMAP_DATASET_FILES_H_

#include <string>
#include <string_view>
#include <vector>

#include "common/map_inputs.h"
#include "common/output_target.h"
#include "export/gdal_plugin.h"

namespace pondmap::export_ {

// Throw PondmapFailure "write OUTPUT: WHY".
[[noreturn]] void failWriting(const std::string& output, std::string_view why);

// A private folder, made in `folder` (with its slash, or empty for the
// working folder) for the datasets of the export to `output`; removed with
// what is in it when the object goes, or when a stop or a signal ends
// pondmap first.
class Scratch {
 public:
  Scratch(const std::string& folder, const std::string& output);
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const std::string& path() const { return path_; }
  const std::string& output() const { return output_; }

  // The names of the files made in it, in byte order.
  std::vector<std::string> files() const;

  // A copy of the file `from` in it, named `name`.
  void copyIn(const std::string& from, const std::string& name) const;

  // `message` with the scratch folder's path in it replaced by the folder
  // of the output: the hidden name means nothing to a user.
  std::string shownWithout(std::string_view message) const;

  // Be the folder `folder`, which is not there: renamed to it, with the
  // mode a new folder gets.
  void becomeFolder(const std::string& folder);

 private:
  std::string path_;
  std::string output_;
  std::string shownFolder_;
  bool kept_ = false;
};

// The one file `name` of the scratch to the output `target`, under the
// rules of every -o.
void placeSingleFile(const Scratch& scratch, const std::string& name, const OutputTarget& target,
                     const std::string& output);

// Every file of the scratch into `folder` (with its slash, or empty), over
// the files of the same names, with the files of the datasets replaced
// that the new ones lack removed: all of it, or, where any step fails,
// none of it.
void placeDatasetFiles(const Scratch& scratch, const std::string& folder, const GdalFormat& format,
                       const std::vector<MapInput>& inputs);

}  // namespace pondmap::export_

#endif  // PONDMAP_DATASET_FILES_H_
