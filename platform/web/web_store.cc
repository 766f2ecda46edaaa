#include "platform/web/web_store.h"

#include "platform/common/stored_json.h"
#include "platform/web/js.h"

namespace web {

void WebStore::Load() {
  live_.clear();
  const std::optional<std::string> text = js::StoreRead();
  if (!text) return;
  if (std::optional<ValueMap> values = stored::ParseJson(*text)) {
    live_ = std::move(*values);
  } else {
    js::StoreSetAside(*text);
  }
}

bool WebStore::Flush() { return js::StoreWrite(stored::ToJson(live_)); }

}  // namespace web
