#include "platform/web/web_store.h"

#include "platform/common/stored_json.h"
#include "platform/web/js.h"

namespace web {

void WebStore::Load() {
  values_.clear();
  const std::optional<std::string> text = js::StoreRead();
  if (!text) return;
  if (std::optional<ValueMap> values = stored::ParseJson(*text)) {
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

bool WebStore::Flush() { return js::StoreWrite(stored::ToJson(values_)); }

}  // namespace web
