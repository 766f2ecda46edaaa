// The stored preferences of the browser: one JSON object in the page's localStorage,
// written whole at each flush. The browser may refuse storage (private mode, a full quota,
// a blocked origin): play goes on with the live values and the console says so once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/system.h"
#include "platform/common/stored_values.h"

namespace web {

using stored::Value;
using stored::ValueMap;

class WebStore final : public host::Preferences {
 public:
  // Reads what the last flush left. A damaged record is set aside under another key and
  // the game starts from the defaults.
  void Load();

  int32_t GetInt(std::string_view key, int32_t fallback) const override;
  void SetInt(std::string_view key, int32_t value) override;
  std::string GetString(std::string_view key, std::string_view fallback) const override;
  void SetString(std::string_view key, std::string_view value) override;
  bool Flush() override;

  const ValueMap& values() const { return values_; }

 private:
  ValueMap values_;
};

}  // namespace web
