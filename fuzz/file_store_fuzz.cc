// Fuzz target: any bytes as the desktop host's store file, read by FileStore itself as a
// start of the program reads it: written as the store file in a fresh folder, opened, some
// keys read, one set, flushed and opened again. Every value the reader takes must survive
// the save, a damaged file must be kept aside byte for byte, no file but the store and its
// kept copy may be left, and the game must run over what was read.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_game.h"
#include "platform/common/stored_json.h"
#include "platform/sdl/file_store.h"
#include "platform/sdl/tests/temp_dir.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::cerr.rdbuf(nullptr);  // the store's reports of damage, millions of them
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  int dropped = 0;
  const std::optional<stored::ValueMap> parsed = stored::ParseJson(bytes, &dropped);
  if (parsed) {
    const std::optional<stored::ValueMap> again = stored::ParseJson(stored::ToJson(*parsed));
    if (again != parsed) fuzz::Broken("a store read back differs from the one written");
  }
  const stored::ValueMap read = parsed.value_or(stored::ValueMap{});

  sdltest::TempDir dir;
  const std::string path = dir / std::string(sdl::FileStore::kFileName);
  const std::string aside = path + ".damaged-1";
  sdltest::WriteFile(path, bytes);
  {
    sdl::FileStore store(dir.path());
    if (stored::ToMap(store.live()) != read) fuzz::Broken("the store holds other values");
    for (const auto& [key, value] : read) {
      const int32_t* i = std::get_if<int32_t>(&value);
      if (i != nullptr ? store.GetInt(key, ~*i) != *i
                       : store.GetString(key, "\x01?") != std::get<std::string>(value)) {
        fuzz::Broken("a key reads otherwise than the file holds it");
      }
    }
    const bool damaged = !parsed || dropped > 0;
    if (store.movedAside() != (damaged ? aside : "")) fuzz::Broken("kept aside, or not, wrongly");
    if (damaged && sdltest::Slurp(aside) != bytes) fuzz::Broken("the kept file is not the file");
    if (std::filesystem::exists(path) != (parsed.has_value())) {
      fuzz::Broken("a damaged file is still in place, or a partly good one is gone");
    }
    store.SetInt("FuzzRun", static_cast<int32_t>(size));
    if (!store.Flush() || !store.Wait()) fuzz::Broken("the store could not save");
  }
  stored::ValueMap saved = read;
  saved.insert_or_assign("FuzzRun", static_cast<int32_t>(size));
  sdl::FileStore reopened(dir.path());
  if (stored::ToMap(reopened.live()) != saved) fuzz::Broken("the save lost or changed a value");
  if (!reopened.movedAside().empty()) fuzz::Broken("the store's own save reads as damaged");
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = e.path().filename().string();
    if (name != sdl::FileStore::kFileName && e.path() != aside) {
      fuzz::Broken("a file was left in the store's folder: " + name);
    }
  }

  headless::Machine machine;
  for (const auto& [key, value] : read) machine.store.Preset(key, value);
  machine.random.Seed(static_cast<uint32_t>(size));
  fuzz::PlayStored(machine, 4, static_cast<uint32_t>(size));
  return 0;
}
