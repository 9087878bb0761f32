// Reading the params of a message: the members a method needs, of the types
// it needs, refused with InvalidParams otherwise.
#ifndef PONDMAP_LSP_PARAMS_H_
#define PONDMAP_LSP_PARAMS_H_

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

// Params that lack what a method needs, or hold it as the wrong type.
class InvalidParams : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

const nlohmann::json& member(const nlohmann::json& object, const char* key);

std::string textMember(const nlohmann::json& object, const char* key);

// An integer member, as positions and versions are; a number that is no
// integer, or beyond what 64 bits hold, is refused rather than converted.
int64_t integerMember(const nlohmann::json& object, const char* key);

// Whether `list` (where it is an array) holds the string `wanted`.
bool holds(const nlohmann::json* list, std::string_view wanted);

// The value at `path` of nested objects, or none.
const nlohmann::json* lookUp(const nlohmann::json& object, std::initializer_list<const char*> path);

#endif  // PONDMAP_LSP_PARAMS_H_
