// Fuzz target: a store holding any values at all under the game's keys (or any others),
// then start-up, a load, a turn, moves, a save and a load again.
//
// Input: text, one stored value a line, "KEY VALUE". VALUE is an integer when it reads as
// a 32-bit one, else a string (so a key can hold the wrong type). Two lines are settings of
// the run: "slot N" loads slot N (1..3) through the load panel after start-up, which
// resumes slot 4 when "AutoSave" is 1; "seed N" seeds the random draws and the moves.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_game.h"

namespace {

std::optional<int32_t> Integer(std::string_view s) {
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  headless::Machine machine;
  int slot = 4;
  uint32_t seed = 1;
  size_t start = 0;
  for (int lines = 0; start < text.size() && lines < 400; ++lines) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, space), value = line.substr(space + 1);
    const std::optional<int32_t> number = Integer(value);
    if (key == "slot" && number) {
      slot = *number;
    } else if (key == "seed" && number) {
      seed = static_cast<uint32_t>(*number);
    } else if (number) {
      machine.store.Preset(key, *number);
    } else {
      machine.store.Preset(key, std::string(value));
    }
  }
  machine.random.Seed(seed);
  fuzz::PlayStored(machine, slot, seed);
  return 0;
}
