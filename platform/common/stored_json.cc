#include "platform/common/stored_json.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace stored {

using nlohmann::json;

std::optional<ValueMap> ParseJson(std::string_view bytes) {
  const json j = json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  ValueMap values;
  for (const auto& [key, v] : j.items()) {
    if (v.is_string()) {
      values.insert_or_assign(key, v.get<std::string>());
    } else if (v.is_number_unsigned()) {
      const uint64_t u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
      values.insert_or_assign(key, static_cast<int32_t>(u));
    } else if (v.is_number_integer()) {
      const int64_t i = v.get<int64_t>();
      if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
      }
      values.insert_or_assign(key, static_cast<int32_t>(i));
    } else {
      return std::nullopt;  // fractions, booleans, null, arrays and objects
    }
  }
  return values;
}

std::string ToJson(const ValueMap& values) {
  json j = json::object();
  for (const auto& [key, v] : values) {
    if (const int32_t* i = std::get_if<int32_t>(&v)) {
      j[key] = *i;
    } else {
      j[key] = std::get<std::string>(v);
    }
  }
  // Invalid UTF-8 in a text becomes U+FFFD rather than losing the whole store.
  return j.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

}  // namespace stored
