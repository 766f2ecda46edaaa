/*
 * Loads the stored record into the live values, and holds back every write when a damaged one
 * could not be set aside.
 */
#include "platform/web/web_store.h"

#include "platform/web/js.h"

namespace web {

void WebStore::Load() {
  ClearValues();
  writable_ = true;
  if (const std::optional<std::string> text = js::StoreRead()) {
    int dropped = 0;
    const std::optional<stored::ValueMap> values = stored::ParseJson(*text, &dropped);
    if (values) {
      for (const auto& [key, value] : *values) Put(key, value);
    }
    // The argument is true for a partly good record, false for an unreadable one.
    if (!values || dropped > 0) writable_ = js::StoreSetAside(values.has_value());
  }
  Written();
}

bool WebStore::Write(const std::string& json) { return writable_ && js::StoreWrite(json); }

}  // namespace web
