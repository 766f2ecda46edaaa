#include "platform/common/stored_values.h"

namespace stored {

int32_t GetInt(const ValueMap& m, std::string_view key, int32_t fallback) {
  auto it = m.find(key);
  if (it == m.end()) return fallback;
  const int32_t* v = std::get_if<int32_t>(&it->second);
  return v ? *v : fallback;
}

std::string GetString(const ValueMap& m, std::string_view key, std::string_view fallback) {
  auto it = m.find(key);
  if (it != m.end()) {
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  }
  return std::string(fallback);
}

void SetInt(ValueMap& m, std::string_view key, int32_t value) {
  auto it = m.find(key);
  if (it == m.end()) {
    m.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
}

void SetString(ValueMap& m, std::string_view key, std::string_view value) {
  auto it = m.find(key);
  if (it == m.end()) {
    m.emplace(std::string(key), std::string(value));
  } else if (std::string* s = std::get_if<std::string>(&it->second)) {
    s->assign(value);
  } else {
    it->second = std::string(value);
  }
}

std::string Describe(const ValueMap& m, std::string_view key) {
  auto it = m.find(key);
  if (it == m.end()) return "absent";
  if (const int32_t* i = std::get_if<int32_t>(&it->second)) return "int:" + std::to_string(*i);
  return "str:" + std::get<std::string>(it->second);
}

std::vector<std::string> Keys(const ValueMap& m) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : m) keys.push_back(k);
  return keys;
}

}  // namespace stored
