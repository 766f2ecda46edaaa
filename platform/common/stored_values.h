// The stored preferences as every host keeps them in memory: one integer or one string per
// key. Reading a key that is absent, or that holds the other type, gives the fallback.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/system.h"

namespace stored {

using Value = std::variant<int32_t, std::string>;
using ValueMap = std::map<std::string, Value, std::less<>>;

int32_t GetInt(const ValueMap& m, std::string_view key, int32_t fallback);
std::string GetString(const ValueMap& m, std::string_view key, std::string_view fallback);
// Rewrite a key in place when it exists, so that rewriting a slot allocates nothing.
void SetInt(ValueMap& m, std::string_view key, int32_t value);
void SetString(ValueMap& m, std::string_view key, std::string_view value);

// "int:V", "str:TEXT" or "absent", as scripts read a stored key.
std::string Describe(const ValueMap& m, std::string_view key);
std::vector<std::string> Keys(const ValueMap& m);

// The live values every host's store reads and writes in memory; each host adds the Flush
// that makes them durable its own way.
class LivePreferences : public host::Preferences {
 public:
  int32_t GetInt(std::string_view key, int32_t fallback) const final {
    return stored::GetInt(live_, key, fallback);
  }
  void SetInt(std::string_view key, int32_t value) final { stored::SetInt(live_, key, value); }
  std::string GetString(std::string_view key, std::string_view fallback) const final {
    return stored::GetString(live_, key, fallback);
  }
  void SetString(std::string_view key, std::string_view value) final {
    stored::SetString(live_, key, value);
  }

  const ValueMap& live() const { return live_; }

 protected:
  ValueMap live_;
};

}  // namespace stored
