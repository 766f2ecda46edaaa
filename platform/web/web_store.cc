#include "platform/web/web_store.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/web/js.h"

namespace web {

std::string RecordText(const ValueMap& values) {
  nlohmann::json record = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
      record[key] = *i;
    } else {
      record[key] = std::get<std::string>(value);
    }
  }
  return record.dump();
}

std::optional<ValueMap> ParseRecord(std::string_view text) {
  const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
  if (record.is_discarded() || !record.is_object()) return std::nullopt;
  ValueMap values;
  for (const auto& [key, value] : record.items()) {
    if (value.is_string()) {
      values.emplace(key, value.get<std::string>());
    } else if (value.is_number_integer() &&
               value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
               value.get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
      values.emplace(key, static_cast<int32_t>(value.get<int64_t>()));
    } else {
      return std::nullopt;  // no writer of ours leaves anything else
    }
  }
  return values;
}

void WebStore::Load() {
  values_.clear();
  const std::optional<std::string> text = js::StoreRead();
  if (!text) return;
  if (std::optional<ValueMap> values = ParseRecord(*text)) {
    values_ = std::move(*values);
  } else {
    js::StoreSetAside(*text);
  }
}

int32_t WebStore::GetInt(std::string_view key, int32_t fallback) const {
  return stored::GetInt(values_, key, fallback);
}

std::string WebStore::GetString(std::string_view key, std::string_view fallback) const {
  return stored::GetString(values_, key, fallback);
}

void WebStore::SetInt(std::string_view key, int32_t value) { stored::SetInt(values_, key, value); }

void WebStore::SetString(std::string_view key, std::string_view value) {
  stored::SetString(values_, key, value);
}

bool WebStore::Flush() { return js::StoreWrite(RecordText(values_)); }

}  // namespace web
