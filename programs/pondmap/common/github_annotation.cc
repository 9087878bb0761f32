/*
 * Builds one annotation line from a level, a place, a title and a message, escaping the file name
 * and title more strictly than the message, because they stand in a list that commas and colons
 * delimit.
 */
#include "common/github_annotation.h"

namespace pondmap {

namespace {

std::string escapedData(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    if (ch == '%') {
      out += "%25";
    } else if (ch == '\r') {
      out += "%0D";
    } else if (ch == '\n') {
      out += "%0A";
    } else {
      out += ch;
    }
  }
  return out;
}

std::string escapedProperty(std::string_view text) {
  std::string out;
  // The data escapes come first, so the % signs added here are not escaped again: "a:5%" becomes
  // "a%3A5%25".
  for (const char ch : escapedData(text)) {
    if (ch == ':') {
      out += "%3A";
    } else if (ch == ',') {
      out += "%2C";
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace

std::string githubAnnotation(std::string_view level, const GithubPlace& place, std::string_view title,
                             std::string_view message) {
  std::string out = "::";
  out += level;
  out += " file=" + escapedProperty(place.file);
  if (place.line > 0) out += ",line=" + std::to_string(place.line);
  // A column counts only together with a line; without one, both columns are dropped.
  if (place.line > 0 && place.column > 0) {
    out += ",col=" + std::to_string(place.column) + ",endColumn=" + std::to_string(place.endColumn);
  }
  if (!title.empty()) out += ",title=" + escapedProperty(title);
  out += "::" + escapedData(message) + "\n";
  return out;
}

}  // namespace pondmap
