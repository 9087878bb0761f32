#include "common/map_lines.h"

#include <algorithm>
#include <string_view>

#include "lib/fields.h"

namespace pondmap::check {

namespace {

// A negative count becomes 0, so the walk never steps backwards.
int64_t countOf(std::string_view text) { return std::max<int64_t>(0, parseInt8(text).value); }

// The roles of lines 1 to `lastLine`, by line number (index 0 stands for
// no line). A line past those `notes` took counts as empty, as a count the
// file lacks.
std::vector<LineRole> rolesUpTo(const ReadNotes& notes, int64_t lastLine) {
  const auto text = [&notes](int64_t at) -> std::string_view {
    if (at < 1 || static_cast<size_t>(at) > notes.lines.size()) return {};
    return notes.lines[static_cast<size_t>(at - 1)];
  };
  std::vector<LineRole> roles(static_cast<size_t>(std::max<int64_t>(lastLine, 0) + 1));
  const auto set = [&roles, lastLine](int64_t line, const LineRole& role) {
    if (line <= lastLine) roles[static_cast<size_t>(line)] = role;
  };
  set(1, {LineRole::Kind::kPathCount, 0, 0, 0, 0});
  const int64_t paths = countOf(text(1));
  for (int64_t path = 0; path < paths; ++path)
    set(2 + path, {LineRole::Kind::kPath, 1, paths, static_cast<size_t>(path), 0});
  int64_t at = 2 + paths;
  set(at, {LineRole::Kind::kPondCount, 1, paths, 0, 0});
  int64_t countLine = at, count = paths;
  const int64_t ponds = countOf(text(at));
  // Each pond moves `at` on by at least its count line, so a huge pond count still ends at
  // lastLine.
  for (int64_t pond = 0; pond < ponds && at < lastLine; ++pond) {
    const int64_t vertexCountLine = at + 1;
    const auto index = static_cast<size_t>(pond);
    set(vertexCountLine, {LineRole::Kind::kVertexCount, countLine, count, 0, index});
    count = countOf(text(vertexCountLine));
    countLine = vertexCountLine;
    for (int64_t vertex = 0; vertex < count && vertexCountLine + vertex < lastLine; ++vertex)
      set(vertexCountLine + 1 + vertex,
          {LineRole::Kind::kVertex, vertexCountLine, count, static_cast<size_t>(vertex), index});
    at = vertexCountLine + count;
  }
  return roles;
}

}  // namespace

LineRole roleOf(const ReadNotes& notes, int64_t line) {
  if (line < 1) return {};
  // The walk's last entry is index `line` itself.
  return rolesUpTo(notes, line).back();
}

std::vector<LineRole> rolesOf(const ReadNotes& notes) {
  return rolesUpTo(notes, static_cast<int64_t>(notes.lines.size()));
}

}  // namespace pondmap::check
