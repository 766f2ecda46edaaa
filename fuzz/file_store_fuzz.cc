// Fuzz target: the desktop host's store file, read from any bytes at all. A file the reader
// accepts must write back to the same values, and the game must run over them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz/fuzz_game.h"
#include "platform/common/stored_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<stored::ValueMap> values = stored::ParseJson(bytes);
  if (!values) return 0;
  const std::optional<stored::ValueMap> again = stored::ParseJson(stored::ToJson(*values));
  if (!again || *again != *values) fuzz::Broken("a store read back differs from the one written");

  headless::Machine machine;
  for (const auto& [key, value] : *values) machine.store.Preset(key, value);
  machine.random.Seed(static_cast<uint32_t>(size));
  fuzz::PlayStored(machine, 4, static_cast<uint32_t>(size));
  return 0;
}
