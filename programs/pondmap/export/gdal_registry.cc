#include "export/gdal_registry.h"

#include <cpl_error.h>
#include <gdal_priv.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace pondmap::export_ {

namespace {

// Empty text counts as blank, which is what remains when the WKT ends the string.
bool isBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char ch) { return std::isspace(static_cast<unsigned char>(ch)); });
}

// "EPSG:32633": an authority's name, a colon, a code of digits.
bool isAuthorityCode(std::string_view text) {
  const size_t colon = text.find(':');
  const auto letters = [](std::string_view part) {
    return !part.empty() && std::all_of(part.begin(), part.end(),
                                        [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); });
  };
  const auto digits = [](std::string_view part) {
    return !part.empty() && std::all_of(part.begin(), part.end(),
                                        [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
  };
  // EPSG:32633 passes; EPSG:4326+5773 does not, since + is no digit, and readCrs then refuses it.
  return colon != std::string_view::npos && letters(text.substr(0, colon)) && digits(text.substr(colon + 1));
}

// WKT of either version: a keyword, then its bracket.
bool looksLikeWkt(std::string_view text) {
  // PROJCS[ passes; a lower-case keyword, a space before the bracket or a leading bracket does
  // not.
  const size_t bracket = text.find_first_of("[(");
  return bracket != std::string_view::npos && bracket > 0 &&
         std::all_of(text.begin(), text.begin() + static_cast<long>(bracket), [](char ch) {
           return (ch >= 'A' && ch <= 'Z') || ch == '_' || (ch >= '0' && ch <= '9');
         });
}

// Where the WKT at the start of `text` ends: just after the bracket that
// closes its first, passing over quoted names ("" is a quote inside one);
// npos where it never closes. GDAL 3.6 does not say where it stopped
// reading for every kind of WKT (LOCAL_CS among them), so text pasted after
// it would pass unseen.
size_t endOfWkt(std::string_view text) {
  int depth = 0;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '"') {
      quoted = !quoted;
    } else if (quoted) {
      continue;
    } else if (ch == '[' || ch == '(') {
      ++depth;
    } else if ((ch == ']' || ch == ')') && --depth == 0) {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

}  // namespace

void ReleaseCrs::operator()(OGRSpatialReference* crs) const {
  if (crs != nullptr) crs->Release();
}

std::optional<std::string> readCrs(const std::string& crs, OGRSpatialReference& reference) {
  CPLErrorReset();
  OGRErr read = OGRERR_UNSUPPORTED_SRS;
  if (isAuthorityCode(crs)) {
    read =
        reference.SetFromUserInput(crs.c_str(), OGRSpatialReference::SET_FROM_USER_INPUT_LIMITATIONS_get());
  } else if (looksLikeWkt(crs)) {
    const char* rest = crs.c_str();
    read = reference.importFromWkt(&rest);
    const size_t end = endOfWkt(crs);
    if (read == OGRERR_NONE && (!isBlank(rest) || (end != std::string::npos && !isBlank(crs.substr(end)))))
      return "the WKT is followed by more text";
  } else if (crs.starts_with("+proj=") && crs.find("+init=") == std::string::npos) {
    read = reference.importFromProj4(crs.c_str());
  } else {
    return std::string("give an authority's code (EPSG:32633), WKT, or a PROJ string (+proj=...)");
  }
  if (read == OGRERR_NONE) return std::nullopt;
  const std::string message = CPLGetLastErrorMsg();
  return message.empty() ? std::string("GDAL does not know it") : message;
}

void registerGdalDrivers() {
  // A static's initialiser runs once, even with several threads, so every entry point may call
  // this.
  static const bool kRegistered = [] {
    GDALAllRegister();
    // Nothing is printed, yet CPLGetLastErrorMsg still holds the message, from which the reasons
    // returned are made.
    CPLSetErrorHandler(CPLQuietErrorHandler);
    return true;
  }();
  (void)kRegistered;
}

std::optional<std::string> whyNotAGdalCrs(const std::string& crs) {
  registerGdalDrivers();
  OGRSpatialReference reference;
  return readCrs(crs, reference);
}

SharedCrs crsNamed(const std::string& crs) {
  SharedCrs reference(new OGRSpatialReference());
  if (readCrs(crs, *reference)) return nullptr;
  reference->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);  // x east, y north, as the grid
  return reference;
}

SharedCrs layerCrsOf(const std::optional<std::string>& crs, bool localCrs) {
  if (crs) return crsNamed(*crs);
  if (!localCrs) return nullptr;
  SharedCrs cartesian(new OGRSpatialReference());
  // The name GeoPackage gives its own undefined Cartesian system (srs_id -1).
  cartesian->SetLocalCS("Undefined Cartesian SRS");
  return cartesian;
}

bool isGeographicCrs(const std::string& crs) {
  const SharedCrs reference = crsNamed(crs);
  return reference != nullptr && reference->IsGeographic() != 0;
}

}  // namespace pondmap::export_
