#include "gdal_driver/map_sources.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <set>

#include "common/text_split.h"
#include "lib/fatal.h"
#include "lib/parse.h"
#include "lib/quote.h"

namespace pondmap::gdal_driver {

namespace {

// A field as the reader takes an integer: a sign or none, then digits.
bool isIntegerField(std::string_view field) {
  if (!field.empty() && (field.front() == '+' || field.front() == '-')) field.remove_prefix(1);
  return !field.empty() && field.find_first_not_of("0123456789") == std::string_view::npos;
}

// The first two lines of `bytes`, without their line ends.
std::vector<std::string_view> firstTwoLines(std::string_view bytes) {
  std::vector<std::string_view> lines = linesOf(bytes);
  if (lines.back().empty()) lines.pop_back();  // after the last line's line feed, or of no bytes
  if (lines.size() > 2) lines.resize(2);
  for (std::string_view& line : lines) {
    if (line.ends_with('\r')) line.remove_suffix(1);
  }
  return lines;
}

// A path line: four integer fields, each followed by a space but the last,
// which may be followed by more.
bool isPathLine(std::string_view line) {
  for (int field = 0; field < 4; ++field) {
    const size_t space = line.find(' ');
    if (!isIntegerField(line.substr(0, space))) return false;
    if (space == std::string_view::npos) return field == 3;
    line.remove_prefix(space + 1);
  }
  return true;
}

// Whether a file's first bytes begin a map: a count line, and (unless the
// file is named as a map, when a map that cannot be read is ours to say
// why) a path line after a count above 0, a count line after 0.
bool looksLikeMap(std::string_view header, bool namedAsMap) {
  const std::vector<std::string_view> lines = firstTwoLines(header);
  if (lines.empty() || !isIntegerField(lines[0])) return false;
  if (namedAsMap) return true;
  if (lines.size() < 2) return false;
  int count = 0;
  std::from_chars(lines[0].data() + (lines[0].front() == '+' ? 1 : 0), lines[0].data() + lines[0].size(),
                  count);
  return count > 0 ? isPathLine(lines[1]) : isIntegerField(lines[1]);
}

bool namedAsMap(std::string_view name) {
  return name.size() > 4 && CPLString(std::string(name.substr(name.size() - 4))).tolower() == ".map";
}

// The first bytes of the file `name`, as GDAL reads them; nothing where it
// cannot be read.
std::optional<std::string> headerOf(const std::string& name) {
  std::string header(1024, '\0');
  VSILFILE* file = VSIFOpenL(name.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  header.resize(VSIFReadL(header.data(), 1, header.size(), file));
  VSIFCloseL(file);
  return header;
}

// A folder's own entries: its map files and, one for each extension, the
// other files that another driver might read.
struct FolderFiles {
  std::vector<std::string> maps;
  std::vector<std::string> others;
};

// The regular files in `folder` (not below it), by their full names.
// Symbolic links are passed over, as the command line passes them over in
// a folder; GDAL's virtual folders have none.
FolderFiles ownFilesOf(const std::string& folder) {
  FolderFiles found;
  const std::unique_ptr<char*, decltype(&CSLDestroy)> names(VSIReadDir(folder.c_str()), &CSLDestroy);
  if (names == nullptr) return found;
  const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
  const bool virtualFolder = isVirtualFile(folder);
  std::set<std::string> extensions;
  for (char** name = names.get(); *name != nullptr; ++name) {
    const std::string entry = *name;
    if (entry == "." || entry == "..") continue;
    const std::string path = prefix + entry;
    bool regular = false;
    if (virtualFolder) {
      VSIStatBufL status;
      regular = VSIStatL(path.c_str(), &status) == 0 && VSI_ISREG(status.st_mode);
    } else {
      struct stat status = {};
      regular = ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
    }
    if (!regular) continue;
    if (entry.size() > 4 && entry.ends_with(".map")) {
      found.maps.push_back(path);
    } else if (extensions.insert(CPLString(CPLGetExtension(entry.c_str())).tolower()).second) {
      found.others.push_back(path);
    }
  }
  std::sort(found.maps.begin(), found.maps.end());  // std::string compares bytes, as the command line orders
  return found;
}

// Whether another of GDAL's vector drivers reads `file`: then the folder it
// is in is that driver's (a Shapefile folder, a folder of CSV files), and
// not taken from it.
bool anotherDriverReads(const std::string& file) {
  CPLStringList others;
  GDALDriverManager* drivers = GetGDALDriverManager();
  for (int i = 0; i < drivers->GetDriverCount(); ++i) {
    GDALDriver* driver = drivers->GetDriver(i);
    if (!EQUAL(driver->GetDescription(), "PondMap") && driver->GetMetadataItem(GDAL_DCAP_VECTOR) != nullptr)
      others.AddString(driver->GetDescription());
  }
  const CPLErrorStateBackuper kept;
  const CPLErrorHandlerPusher quiet(CPLQuietErrorHandler);
  return GDALIdentifyDriverEx(file.c_str(), GDAL_OF_VECTOR, others.List(), nullptr) != nullptr;
}

std::optional<std::vector<std::string>> folderMapsIfOurs(const std::string& folder) {
  FolderFiles files = ownFilesOf(folder);
  const bool aMap = std::any_of(files.maps.begin(), files.maps.end(), [](const std::string& map) {
    const std::optional<std::string> header = headerOf(map);
    return !header || looksLikeMap(*header, true);
  });
  if (!aMap) return std::nullopt;
  if (std::any_of(files.others.begin(), files.others.end(), anotherDriverReads)) return std::nullopt;
  return std::move(files.maps);
}

// What a read through GDAL's file functions fails with: ponddist's stop.
[[noreturn]] void stopReading(const char* what, const std::string& file) {
  const int error = errno != 0 ? errno : EIO;
  fatalStop(std::string(what) + " " + escaped(file) + ": " + std::strerror(error), 0,
            std::string_view(what) == "open" ? StopKind::kCannotOpen : StopKind::kCannotRead);
}

// Read a map of GDAL's virtual files through GDAL's file functions, by the
// same reader.
Map readVirtualFile(const std::string& file, ReadNotes* notes) {
  errno = 0;
  VSILFILE* handle = VSIFOpenL(file.c_str(), "rb");
  if (handle == nullptr) stopReading("open", file);
  const std::unique_ptr<VSILFILE, decltype(&VSIFCloseL)> closed(handle, &VSIFCloseL);
  const auto readThroughGdal = [handle](int /*fd*/, void* buffer, size_t count) -> ssize_t {
    const size_t got = VSIFReadL(buffer, 1, count, handle);
    if (got == 0 && count > 0 && VSIFEofL(handle) == 0) {
      errno = EIO;
      return -1;
    }
    return static_cast<ssize_t>(got);
  };
  return parseMapFromDescriptor(-1, file, notes, readThroughGdal);
}

}  // namespace

bool isVirtualFile(std::string_view name) { return name.starts_with("/vsi"); }

std::optional<std::vector<std::string>> mapFilesIfOurs(const GDALOpenInfo& info) {
  if (info.bIsDirectory != 0) return folderMapsIfOurs(info.pszFilename);
  if (info.pabyHeader == nullptr) return std::nullopt;
  const std::string_view header(reinterpret_cast<const char*>(info.pabyHeader),
                                static_cast<size_t>(info.nHeaderBytes));
  if (!looksLikeMap(header, namedAsMap(info.pszFilename))) return std::nullopt;
  return std::vector<std::string>{info.pszFilename};
}

Map readMapFile(const std::string& file, ReadNotes* notes) {
  return isVirtualFile(file) ? readVirtualFile(file, notes) : parseMap(file, notes);
}

}  // namespace pondmap::gdal_driver
