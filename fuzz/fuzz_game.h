// What both fuzz targets do with a store they were handed: start the game over it, load a
// slot, play a turn and some moves, and save and load again. Any stored values at all must
// give a game that runs; a broken promise stops the fuzzer with the reason.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/headless/headless_host.h"

namespace fuzz {

// Stops the run: libFuzzer keeps the input that led here.
[[noreturn]] void Broken(std::string_view why);

// Starts a run over `machine` (slot 4 comes back at start-up when the store says so),
// loads `slot` through the load panel when it is 1..3, and plays on.
void PlayStored(headless::Machine& machine, int slot, uint32_t seed);

}  // namespace fuzz
