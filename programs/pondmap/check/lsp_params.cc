/*
 * Reads members out of parsed JSON in two ways: member and the typed readers built on it throw
 * InvalidParams when something needed is absent or mistyped, while lookUp and holds report the
 * same as nullptr or false.
 */
#include "lsp_params.h"

#include <algorithm>
#include <limits>

using json = nlohmann::json;

const json& member(const json& object, const char* key) {
  if (!object.is_object()) throw InvalidParams(std::string("an object holding \"") + key + "\" is needed");
  const auto found = object.find(key);
  if (found == object.end()) throw InvalidParams(std::string("\"") + key + "\" is missing");
  return *found;
}

std::string textMember(const json& object, const char* key) {
  const json& value = member(object, key);
  if (!value.is_string()) throw InvalidParams(std::string("\"") + key + "\" must be a string");
  return value.get<std::string>();
}

int64_t integerMember(const json& object, const char* key) {
  const json& value = member(object, key);
  // Tested first because is_number_integer() is true of unsigned values too; 2^63 and above
  // becomes 9223372036854775807 here instead of wrapping negative.
  if (value.is_number_unsigned()) {
    return static_cast<int64_t>(
        std::min<uint64_t>(value.get<uint64_t>(), std::numeric_limits<int64_t>::max()));
  }
  if (!value.is_number_integer()) throw InvalidParams(std::string("\"") + key + "\" must be an integer");
  return value.get<int64_t>();
}

bool holds(const json* list, std::string_view wanted) {
  if (list == nullptr || !list->is_array()) return false;
  return std::any_of(list->begin(), list->end(), [wanted](const json& item) {
    return item.is_string() && item.get<std::string>() == wanted;
  });
}

// The result points into `object` and lives no longer than it. With the path {"a", "b"}, {"a":
// null} gives nullptr, but {"a": {"b": null}} gives a pointer to that null.
const json* lookUp(const json& object, std::initializer_list<const char*> path) {
  const json* at = &object;
  for (const char* key : path) {
    if (!at->is_object()) return nullptr;
    const auto found = at->find(key);
    if (found == at->end()) return nullptr;
    at = &*found;
  }
  return at;
}
