// The hosts' random source: uniform draws from a seeded Mersenne twister, so that a seed
// replays the same game on every host.
#pragma once

#include <cstdint>
#include <random>

#include "host/system.h"

namespace base {

class SeededRandom final : public host::Random {
 public:
  explicit SeededRandom(uint32_t seed) : generator_(seed) {}
  void Seed(uint32_t seed) { generator_.seed(seed); }
  int32_t Range(int32_t min, int32_t max) override {
    return std::uniform_int_distribution<int32_t>(min, max - 1)(generator_);
  }

 private:
  std::mt19937 generator_;
};

}  // namespace base
