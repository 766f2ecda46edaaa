#include "platform/web/web_store.h"

#include "platform/web/js.h"

namespace web {

void WebStore::Load() {
  ClearValues();
  const std::optional<std::string> text = js::StoreRead();
  if (text) {
    if (std::optional<stored::ValueMap> values = stored::ParseJson(*text)) {
      for (const auto& [key, value] : *values) Put(key, value);
    } else {
      js::StoreSetAside(*text);
    }
  }
  Written();
}

bool WebStore::Write(const std::string& json) { return js::StoreWrite(json); }

}  // namespace web
